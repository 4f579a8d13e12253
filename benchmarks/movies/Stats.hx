// Order statistics over integer samples (milliseconds).
class Stats {
	// The p-th percentile (0..100) by the nearest-rank method; 0 for no samples.
	public static function percentile(sorted:Array<Int>, p:Float):Int {
		if (sorted.length == 0)
			return 0;
		var rank = Math.ceil(p * sorted.length / 100);
		if (rank < 1)
			rank = 1;
		return sorted[rank - 1];
	}

	public static function sorted(samples:Array<Int>):Array<Int> {
		var copy = samples.copy();
		copy.sort(function(a, b) return a - b);
		return copy;
	}

	// "value:count" pairs in ascending order of value, joined by ",".
	public static function histogram(sorted:Array<Int>):String {
		var parts:Array<String> = [];
		var i = 0;
		while (i < sorted.length) {
			var j = i;
			while (j < sorted.length && sorted[j] == sorted[i])
				j++;
			parts.push(sorted[i] + ":" + (j - i));
			i = j;
		}
		return parts.join(",");
	}
}

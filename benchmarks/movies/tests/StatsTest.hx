// The order statistics the benchmark movies report, checked in Haxe's interpreter:
//   haxe -cp benchmarks/movies -cp benchmarks/movies/tests -main StatsTest --interp
// Exits 1 and names each case that fails.
class StatsTest {
	static function main() {
		var failures = 0;
		function expect(what:String, got:Dynamic, want:Dynamic) {
			if (got != want) {
				Sys.println('FAIL $what: got $got, want $want');
				failures++;
			}
		}
		var ten = Stats.sorted([10, 3, 7, 1, 9, 2, 8, 4, 6, 5]);
		expect("sorted", ten.join(","), "1,2,3,4,5,6,7,8,9,10");
		var cases:Array<{samples:Array<Int>, p:Float, want:Int}> = [
			{samples: ten, p: 50, want: 5},
			{samples: ten, p: 99, want: 10},
			{samples: ten, p: 100, want: 10},
			{samples: ten, p: 0, want: 1},
			{samples: ten, p: 10, want: 1},
			{samples: ten, p: 11, want: 2},
			{samples: [], p: 50, want: 0},
			{samples: [7], p: 99, want: 7},
		];
		for (c in cases)
			expect('percentile(${c.samples}, ${c.p})', Stats.percentile(c.samples, c.p), c.want);
		var many = [for (i in 0...1000) i < 990 ? 1 : 50 + i];
		expect("p99 of 990 ones and 10 outliers", Stats.percentile(Stats.sorted(many), 99), 1);
		expect("p99.1 reaches the outliers", Stats.percentile(Stats.sorted(many), 99.1), 1040);
		expect("histogram", Stats.histogram(Stats.sorted([2, 1, 2, 5, 1, 2])), "1:2,2:3,5:1");
		expect("histogram of nothing", Stats.histogram([]), "");
		if (failures > 0)
			Sys.exit(1);
		Sys.println("StatsTest: all cases passed");
	}
}

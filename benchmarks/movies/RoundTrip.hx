import flash.Lib;
import flash.utils.Timer;

// Round trips from the fscommand "onLOCAL_FileLoadMode" to the host's call of "SetFileLoadMode".
//
// Paced phase: one command per frame, sent from the frame's handler, the next only after the answer (or
// after a second without one, counted as lost). Each trip is timed with getTimer (1 ms steps) and marked
// "before the next frame" when the answer came before the frame counter moved on. The first `warmup`
// trips are not counted.
// Chained phase: `chain` trips back to back, each sent from the callback of the one before; its total
// time over the count gives the mean with better than millisecond resolution.
// Figures go to "/report/roundtrip?...". Parameters: trips (default 1000), warmup (50), chain (200).
class RoundTrip extends BenchMovie {
	static inline var LOST_AFTER_MS = 1000;

	var trips:Int;
	var warmup:Int;
	var chain:Int;
	var samples:Array<Int> = [];
	var beforeNextFrame:Int = 0;
	var lost:Int = 0;
	var done:Int = 0;
	var outstanding:Bool = false;
	var sentAt:Int = 0;
	var sentFrame:Int = 0;
	var chaining:Bool = false;
	var chained:Int = 0;
	var chainStart:Int = 0;
	var chainMs:Int = -1;
	var finished:Bool = false;

	static function main() {
		new RoundTrip();
	}

	function new() {
		super("RoundTrip", 0xBBEE99);
		trips = intParam("trips", 1000);
		warmup = intParam("warmup", 50);
		chain = intParam("chain", 200);
		if (!callback("SetFileLoadMode", Reflect.makeVarArgs(function(_) {
			arrived();
			return null;
		})))
			report("roundtrip", [["error", "no ExternalInterface"]]);
	}

	function arrived():Void {
		if (chaining) {
			chained++;
			if (chained < chain) {
				Lib.fscommand("onLOCAL_FileLoadMode");
			} else {
				chainMs = flash.Lib.getTimer() - chainStart;
				chaining = false;
				finish();
			}
			return;
		}
		if (!outstanding)
			return;
		outstanding = false;
		var elapsed = flash.Lib.getTimer() - sentAt;
		if (done >= warmup) {
			samples.push(elapsed);
			if (frame == sentFrame)
				beforeNextFrame++;
		}
		done++;
	}

	override function onFrame() {
		if (finished || chaining)
			return;
		if (outstanding) {
			if (flash.Lib.getTimer() - sentAt < LOST_AFTER_MS)
				return;
			outstanding = false;
			if (done >= warmup)
				lost++;
			done++;
		}
		if (done < warmup + trips) {
			outstanding = true;
			sentFrame = frame;
			sentAt = flash.Lib.getTimer();
			Lib.fscommand("onLOCAL_FileLoadMode");
			show("round trip " + done + " of " + (warmup + trips));
		} else if (chain > 0 && chainMs < 0) {
			chaining = true;
			chained = 0;
			chainStart = flash.Lib.getTimer();
			Lib.fscommand("onLOCAL_FileLoadMode");
			// A host that cannot answer from inside a callback leaves the chain stuck; report after a while.
			var watchdog = new Timer(10000, 1);
			watchdog.addEventListener("timer", function(_) {
				if (chaining) {
					chaining = false;
					finish();
				}
			});
			watchdog.start();
		} else {
			finish();
		}
	}

	function finish():Void {
		if (finished)
			return;
		finished = true;
		var sorted = Stats.sorted(samples);
		report("roundtrip", [
			["trips", samples.length],
			["lost", lost],
			["median", Stats.percentile(sorted, 50)],
			["p99", Stats.percentile(sorted, 99)],
			["max", sorted.length > 0 ? sorted[sorted.length - 1] : 0],
			["beforeNextFrame", beforeNextFrame],
			["chain", chained],
			["chainMs", chainMs],
			["histogram", Stats.histogram(sorted)]
		]);
	}
}

import flash.Lib;

// Map-move load: for `seconds` seconds (default 60) sends `rate` (default 60) map moves a second, each the
// fscommand "CallMapCenterlatlong" with a new centre followed by "onLOCAL_FileLoadMode", whose answer
// "SetFileLoadMode" is counted. Commands are sent from the frame handler, as many as are due by the clock,
// so late frames do not lower the rate. After the last one it waits two seconds for stragglers and requests
// "/report/mapmove?sent=..&received=..&dropped=..&maxFrameGapMs=..&..." .
class MapMove extends BenchMovie {
	static inline var GRACE_MS = 2000;

	var seconds:Int;
	var rate:Int;
	var total:Int;
	var sent:Int = 0;
	var received:Int = 0;
	var start:Int = -1;
	var lastFrameAt:Int = -1;
	var maxGap:Int = 0;
	var gapsOver50:Int = 0;
	var gapsOver100:Int = 0;
	var frames:Int = 0;
	var mostInOneFrame:Int = 0;
	var doneAt:Int = -1;
	var finished:Bool = false;

	static function main() {
		new MapMove();
	}

	function new() {
		super("MapMove", 0xFFCC88);
		seconds = intParam("seconds", 60);
		rate = intParam("rate", 60);
		total = seconds * rate;
		if (!callback("SetFileLoadMode", Reflect.makeVarArgs(function(_) {
			received++;
			return null;
		})))
			report("mapmove", [["error", "no ExternalInterface"]]);
	}

	override function onFrame() {
		if (finished)
			return;
		var now = Lib.getTimer();
		if (start < 0)
			start = now;
		if (lastFrameAt >= 0 && doneAt < 0) {
			var gap = now - lastFrameAt;
			if (gap > maxGap)
				maxGap = gap;
			if (gap > 50)
				gapsOver50++;
			if (gap > 100)
				gapsOver100++;
			frames++;
		}
		lastFrameAt = now;

		if (sent < total) {
			var due = Std.int(Math.min(total, Math.floor((now - start) * rate / 1000) + 1));
			var thisFrame = 0;
			while (sent < due) {
				var angle = sent * 0.01;
				var x = 127.0 + 0.05 * Math.cos(angle);
				var y = 37.5 + 0.05 * Math.sin(angle);
				Lib.fscommand("CallMapCenterlatlong", x + "," + y);
				Lib.fscommand("onLOCAL_FileLoadMode");
				sent++;
				thisFrame++;
			}
			if (thisFrame > mostInOneFrame)
				mostInOneFrame = thisFrame;
			if (frame % 30 == 0)
				show("sent " + sent + " of " + total + "\nreceived " + received + "\nlongest frame gap " + maxGap + " ms");
			if (sent == total)
				doneAt = now;
		} else if (now - doneAt >= GRACE_MS || received >= total) {
			finished = true;
			var elapsed = doneAt - start;
			report("mapmove", [
				["sent", sent],
				["received", received],
				["dropped", sent - received],
				["seconds", elapsed / 1000],
				["maxFrameGapMs", maxGap],
				["gapsOver50ms", gapsOver50],
				["gapsOver100ms", gapsOver100],
				["fps", elapsed > 0 ? Math.round(frames * 10000 / elapsed) / 10 : 0],
				["mostCommandsInOneFrame", mostInOneFrame]
			]);
		}
	}
}

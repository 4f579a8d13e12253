import flash.Lib;

// Loads "data/relative.txt", a path relative to its base address, and reports the outcome with
// fscommand "report": "loaded:<text>" or "failed:<error>".
class RelativeLoad extends TestMovie {
	static function main() {
		new RelativeLoad();
	}

	function new() {
		super("RelativeLoad", 0xDD99DD);
	}

	override function onFrame() {
		if (frame == 2)
			load("data/relative.txt", function(outcome) {
				show(outcome);
				Lib.fscommand("report", outcome);
			});
	}
}

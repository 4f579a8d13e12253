import flash.Lib;

// Launch probe: on its first frame sends the fscommand "onApplicationInitialize" and at once requests
// "/mark/first-fscommand"; when the host's answer "SetFileLoadMode" arrives, requests
// "/mark/initialized?calls=<callbacks received>&frame=<frame it arrived on>".
class LaunchMark extends BenchMovie {
	var calls:Int = 0;

	static function main() {
		new LaunchMark();
	}

	function new() {
		super("LaunchMark", 0x88CCFF);
		callback("SetLocalSystem", Reflect.makeVarArgs(function(_) {
			calls++;
			return null;
		}));
		callback("SetFileLoadMode", Reflect.makeVarArgs(function(_) {
			calls++;
			show("initialized: " + calls + " calls");
			ping("/mark/initialized?calls=" + calls + "&frame=" + frame);
			return null;
		}));
		Lib.fscommand("onApplicationInitialize");
		ping("/mark/first-fscommand");
		show("sent onApplicationInitialize");
	}
}

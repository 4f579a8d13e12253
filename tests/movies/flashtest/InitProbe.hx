import flash.Lib;
import flash.external.ExternalInterface;

// Asks the host to initialise it (fscommand "onApplicationInitialize" on frame 3), records every call of
// its callbacks with the frame it arrived on, and reports them ten frames later: fscommand "report" with
// "sent@<frame>;<call>@<frame>;..." and a request "report?calls=..." relative to its base address.
// The report ends with ";script=<value>": what ExternalInterface.call of a page script returned (a host that
// runs no script returns null). "Echo" returns its arguments; "Load"(url[, header name, header value])
// loads url (with that request header) and answers with fscommand "loaded": "loaded:<text>" or
// "failed:<error>".
class InitProbe extends TestMovie {
	var calls:Array<String> = [];
	var sentAt:Int = -1;
	var reportAt:Int = -1;

	static function main() {
		new InitProbe();
	}

	function new() {
		super("InitProbe", 0x66AAFF);
		ExternalInterface.addCallback("SetLocalSystem", Reflect.makeVarArgs(function(args) return record("SetLocalSystem", args)));
		ExternalInterface.addCallback("SetFileLoadMode", Reflect.makeVarArgs(function(args) return record("SetFileLoadMode", args)));
		ExternalInterface.addCallback("Echo", Reflect.makeVarArgs(function(args) {
			record("Echo", args);
			return args;
		}));
		ExternalInterface.addCallback("Load", function(url:String, ?headerName:String, ?headerValue:String) {
			record("Load", [url]);
			load(url, function(outcome) Lib.fscommand("loaded", outcome), headerName, headerValue);
		});
	}

	function record(name:String, args:Array<Dynamic>):Dynamic {
		calls.push(name + "(" + args.map(TestMovie.describe).join("|") + ")@" + frame);
		show(calls.join("\n"));
		return null;
	}

	override function onFrame() {
		if (frame == 3) {
			sentAt = frame;
			Lib.fscommand("onApplicationInitialize");
			reportAt = frame + 10;
		}
		if (frame == reportAt) {
			var script:Dynamic = ExternalInterface.call("function() { return 'script ran'; }");
			var text = "sent@" + sentAt + (calls.length > 0 ? ";" + calls.join(";") : "") + ";script=" + TestMovie.describe(script);
			Lib.fscommand("report", text);
			ping("report?calls=" + StringTools.urlEncode(text));
		}
	}
}

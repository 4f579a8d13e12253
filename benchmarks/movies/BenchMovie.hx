import flash.Lib;
import flash.display.Sprite;
import flash.events.Event;
import flash.events.IOErrorEvent;
import flash.events.SecurityErrorEvent;
import flash.external.ExternalInterface;
import flash.net.URLLoader;
import flash.net.URLRequest;
import flash.text.TextField;
import flash.text.TextFormat;

// Shared frame of the benchmark movies: a caption, a status line, a frame counter, the movie's parameters
// and the one way a movie reports its figures: a request to its server, whose access log is read by the
// benchmark script. Absolute paths ("/report/...") resolve against the movie's base address.
class BenchMovie extends Sprite {
	var frame:Int = 0;
	var status:TextField;

	function new(caption:String, color:Int) {
		super();
		graphics.beginFill(color);
		graphics.drawRect(0, 0, 400, 300);
		graphics.endFill();
		addChild(label(caption, 20, 20, 24));
		status = label("starting", 20, 100, 14);
		addChild(status);
		Lib.current.addChild(this);
		addEventListener(Event.ENTER_FRAME, function(_) {
			frame++;
			onFrame();
		});
	}

	function onFrame():Void {}

	function show(text:String):Void {
		status.text = text;
	}

	// An integer parameter of the movie (query of its address or flashvars); fallback when absent or bad.
	function intParam(name:String, fallback:Int):Int {
		var parameters:Dynamic = Lib.current.loaderInfo.parameters;
		var value:Dynamic = Reflect.field(parameters, name);
		if (value == null)
			return fallback;
		var parsed = Std.parseInt(Std.string(value));
		return parsed == null || parsed < 0 ? fallback : parsed;
	}

	// Registers a host callback; false when the host offers no ExternalInterface.
	function callback(name:String, f:Dynamic):Bool {
		if (!ExternalInterface.available)
			return false;
		ExternalInterface.addCallback(name, f);
		return true;
	}

	function ping(path:String):Void {
		var loader = new URLLoader();
		loader.addEventListener(IOErrorEvent.IO_ERROR, function(_) {});
		loader.addEventListener(SecurityErrorEvent.SECURITY_ERROR, function(_) {});
		loader.load(new URLRequest(path));
	}

	// "/report/<what>?key=value&..." with the pairs in the given order.
	function report(what:String, pairs:Array<Array<Dynamic>>):Void {
		var query = pairs.map(function(p) return p[0] + "=" + StringTools.urlEncode(Std.string(p[1]))).join("&");
		show(what + "\n" + query.split("&").join("\n"));
		ping("/report/" + what + "?" + query);
	}

	static function label(text:String, x:Float, y:Float, size:Int):TextField {
		var field = new TextField();
		field.defaultTextFormat = new TextFormat("_sans", size, 0x000000, true);
		field.width = 360;
		field.height = 190;
		field.multiline = true;
		field.wordWrap = true;
		field.x = x;
		field.y = y;
		field.text = text;
		return field;
	}
}

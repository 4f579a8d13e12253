import flash.Lib;
import flash.display.Sprite;
import flash.events.Event;
import flash.events.IOErrorEvent;
import flash.events.SecurityErrorEvent;
import flash.net.URLLoader;
import flash.net.URLRequest;
import flash.net.URLRequestHeader;
import flash.text.TextField;
import flash.text.TextFormat;

// Shared frame of the test movies: a coloured stage with a caption and a status line, a frame counter
// (frames entered so far), and helpers to talk to the host. Subclasses act in onFrame.
class TestMovie extends Sprite {
	var frame:Int = 0;
	var status:TextField;

	function new(caption:String, color:Int) {
		super();
		graphics.beginFill(color);
		graphics.drawRect(0, 0, 400, 300);
		graphics.endFill();
		graphics.beginFill(0xFFFFFF);
		graphics.drawCircle(340, 60, 40);
		graphics.endFill();
		addChild(label(caption, 20, 20, 28));
		status = label("starting", 20, 120, 16);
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

	// Sends a request to the movie's server, relative to the movie's base address; its access log shows it.
	function ping(path:String):Void {
		var loader = new URLLoader();
		loader.addEventListener(IOErrorEvent.IO_ERROR, function(_) {});
		loader.addEventListener(SecurityErrorEvent.SECURITY_ERROR, function(_) {});
		loader.load(new URLRequest(path));
	}

	// Loads url as text, with the request header name: value when a name is given; done gets
	// "loaded:<text>" or "failed:<error>".
	function load(url:String, done:String->Void, ?headerName:String, ?headerValue:String):Void {
		var loader = new URLLoader();
		loader.addEventListener(Event.COMPLETE, function(_) done("loaded:" + StringTools.trim(loader.data)));
		loader.addEventListener(IOErrorEvent.IO_ERROR, function(e:IOErrorEvent) done("failed:" + e.text));
		loader.addEventListener(SecurityErrorEvent.SECURITY_ERROR, function(e:SecurityErrorEvent) done("failed:" + e.text));
		try {
			var request = new URLRequest(url);
			if (headerName != null && headerName != "")
				request.requestHeaders = [new URLRequestHeader(headerName, headerValue)];
			loader.load(request);
		} catch (e:Dynamic) {
			done("failed:" + e);
		}
	}

	static function label(text:String, x:Float, y:Float, size:Int):TextField {
		var field = new TextField();
		field.defaultTextFormat = new TextFormat("_sans", size, 0x000000, true);
		field.width = 370;
		field.height = size * 12;
		field.multiline = true;
		field.wordWrap = true;
		field.x = x;
		field.y = y;
		field.text = text;
		return field;
	}

	// A readable, typed rendering of a value received from the host: s:text, n:number, b:true, null,
	// undefined, [a,b], {key=value}.
	static function describe(value:Dynamic):String {
		if (value == null)
			return untyped __typeof__(value) == "undefined" ? "undefined" : "null";
		if (Std.isOfType(value, String))
			return "s:" + value;
		if (Std.isOfType(value, Bool))
			return "b:" + value;
		if (Std.isOfType(value, Float))
			return "n:" + value;
		if (Std.isOfType(value, Array)) {
			var items:Array<Dynamic> = value;
			return "[" + items.map(describe).join(",") + "]";
		}
		var keys = Reflect.fields(value);
		keys.sort(function(a, b) return a < b ? -1 : (a > b ? 1 : 0));
		return "{" + keys.map(function(k) return k + "=" + describe(Reflect.field(value, k))).join(",") + "}";
	}
}

import flash.Lib;
import flash.display.Sprite;
import flash.display.StageAlign;
import flash.display.StageScaleMode;
import flash.external.ExternalInterface;
import flash.text.TextField;
import map.MapView;
import ui.Button;
import ui.CallLog;
import ui.Theme;

/**
	The start movie of the demo map application: a vector map that reports its centre and bounding
	rectangle to the host, buttons that ask the host for module movies and the road view, and a panel that
	lists every call the host makes into the movie.
**/
class AppraisalView extends Sprite {
	static inline var W = 800;
	static inline var H = 600;
	static inline var HEADER = 46;
	static inline var PANEL_W = 252;
	static inline var PANEL_X = W - PANEL_W;

	static var MODULES:Array<{command:String, caption:String}> = [
		{command: "TraceFinder", caption: "TraceFinder"},
		{command: "Trace_Board_M", caption: "Trace Board"},
		{command: "NetworkSpiderPlot", caption: "Spider Plot"},
		{command: "edit", caption: "Hydronet Edit"},
		{command: "home", caption: "Dashboard"},
		{command: "Hydronet", caption: "Hydronet"}
	];

	var map:MapView;
	var position:TextField;
	var received:CallLog;
	var localSystemState:TextField;
	var loadModeState:TextField;
	var localSystemCalls = 0;
	var lastSent:TextField;
	var tourTimers:Array<flash.utils.Timer> = [];

	public static function main() {
		var stage = Lib.current.stage;
		stage.scaleMode = StageScaleMode.SHOW_ALL;
		stage.align = StageAlign.TOP;
		Lib.current.addChild(new AppraisalView());
	}

	public function new() {
		super();
		buildMap();
		buildHeader();
		buildPanel();
		var bridged = registerCallbacks();
		send("onApplicationInitialize", "");
		if (!bridged)
			received.add("ExternalInterface is not available: no host calls can arrive.");

		map.onChange = showPosition;
		map.onMoveEnd = function() reportView(true);
		showPosition();
		send("onMapLoad", "");
		reportView(false);
		if (Reflect.field(Lib.current.loaderInfo.parameters, "tour") == "1")
			startTour();
	}

	/**
		A hands-free walk through the host's features, for unattended demonstrations (?tour=1): a module
		movie after a few seconds, then the road view at the map centre.
	**/
	function startTour() {
		var steps:Array<{delay:Int, run:Void->Void}> = [
			{delay: 5000, run: function() send("TraceFinder", "")},
			{delay: 16000, run: openRoadView}
		];
		for (step in steps) {
			var timer = new flash.utils.Timer(step.delay, 1);
			var run = step.run;
			timer.addEventListener(flash.events.TimerEvent.TIMER, function(_) run());
			timer.start();
			tourTimers.push(timer);
		}
	}

	function registerCallbacks():Bool {
		if (!ExternalInterface.available)
			return false;
		try {
			ExternalInterface.addCallback("SetLocalSystem", Reflect.makeVarArgs(function(args:Array<Dynamic>):Dynamic {
				received.add("SetLocalSystem(" + describe(args) + ")");
				localSystemCalls++;
				localSystemState.text = "Local system: " + localSystemCalls + (localSystemCalls == 1 ? " call" : " calls") + " (last: "
					+ args.length + (args.length == 1 ? " arg)" : " args)");
				return null;
			}));
			ExternalInterface.addCallback("SetFileLoadMode", Reflect.makeVarArgs(function(args:Array<Dynamic>):Dynamic {
				received.add("SetFileLoadMode(" + describe(args) + ")");
				loadModeState.text = "File load mode: " + (args.length > 0 ? Std.string(args[0]) : "(none)");
				return null;
			}));
			return true;
		} catch (e:Dynamic) {
			return false;
		}
	}

	static function describe(args:Array<Dynamic>):String {
		var parts = [];
		for (a in args)
			parts.push(Std.isOfType(a, String) ? '"' + a + '"' : Std.string(a));
		return parts.join(", ");
	}

	function send(command:String, args:String) {
		Lib.fscommand(command, args);
		if (lastSent != null)
			lastSent.text = args == "" ? command : command + "\n" + args;
	}

	/** Tells the host where the map now is; moveEnd adds the end-of-move notice. */
	function reportView(moveEnd:Bool) {
		var b = map.bounds();
		send("CallMapCenterlatlong", coord(map.centreLon) + "," + coord(map.centreLat));
		send("CallMapMBRlatlong", coord(b.minLon) + "," + coord(b.minLat) + ":" + coord(b.maxLon) + "," + coord(b.maxLat));
		if (moveEnd)
			send("OnMapMoveEnd", "");
	}

	static function coord(v:Float):String {
		return Theme.fixed(v, 6);
	}

	function showPosition() {
		position.text = Theme.fixed(map.centreLon, 5) + "°E   " + Theme.fixed(map.centreLat, 5) + "°N   zoom " + map.zoom;
		position.x = PANEL_X - 14 - position.width;
	}

	function buildMap() {
		map = new MapView(PANEL_X, H - HEADER);
		map.y = HEADER;
		addChild(map);

		var cx = PANEL_X - 46;
		var zoomIn = new Button("", 32, 32, function() map.zoomBy(1, PANEL_X / 2, (H - HEADER) / 2), Plain, Plus);
		zoomIn.x = cx;
		zoomIn.y = HEADER + 30;
		addChild(zoomIn);
		var zoomOut = new Button("", 32, 32, function() map.zoomBy(-1, PANEL_X / 2, (H - HEADER) / 2), Plain, Minus);
		zoomOut.x = cx;
		zoomOut.y = HEADER + 66;
		addChild(zoomOut);

		var hint = Theme.label("Drag to pan  ·  wheel or + / − to zoom  ·  fictional geography", 10, Theme.INK_SOFT);
		hint.filters = [new flash.filters.GlowFilter(0xFFFFFF, 0.9, 3, 3, 6)];
		hint.x = PANEL_X - hint.width - 10;
		hint.y = H - hint.height - 6;
		addChild(hint);
	}

	function buildHeader() {
		graphics.beginFill(Theme.INK);
		graphics.drawRect(0, 0, W, HEADER);
		graphics.endFill();
		graphics.beginFill(Theme.ACCENT);
		graphics.drawRect(0, HEADER - 3, W, 3);
		graphics.endFill();

		var title = Theme.label("Orlune  Appraisal View", 16, 0xFFFFFF, true);
		title.x = 16;
		title.y = Math.round((HEADER - 3 - title.height) / 2);
		addChild(title);

		position = Theme.label("", 11, 0xC9D6E3);
		position.y = Math.round((HEADER - 3 - 16) / 2);
		addChild(position);
	}

	function buildPanel() {
		var panel = new Sprite();
		panel.x = PANEL_X;
		panel.y = HEADER;
		var ph = H - HEADER;
		panel.graphics.beginFill(Theme.PANEL);
		panel.graphics.drawRect(0, 0, PANEL_W, ph);
		panel.graphics.endFill();
		panel.graphics.lineStyle(1, Theme.PANEL_LINE);
		panel.graphics.moveTo(0.5, 0);
		panel.graphics.lineTo(0.5, ph);
		addChild(panel);

		var pad = 14;
		var inner = PANEL_W - 2 * pad;
		var y = 12.0;
		y = heading(panel, "MODULES", pad, y);
		var bw = (inner - 8) / 2;
		for (i in 0...MODULES.length) {
			var m = MODULES[i];
			var b = new Button(m.caption, bw, 30, function() send(m.command, ""));
			b.x = pad + (i % 2) * (bw + 8);
			b.y = y + Std.int(i / 2) * 36;
			panel.addChild(b);
		}
		y += 3 * 36 + 8;

		y = heading(panel, "ROAD VIEW", pad, y);
		var road = new Button("Open road view at map centre", inner, 32, openRoadView, Primary);
		road.x = pad;
		road.y = y;
		panel.addChild(road);
		y += 32 + 16;

		y = heading(panel, "RECEIVED FROM HOST", pad, y);
		var logHeight = ph - y - 122;
		received = new CallLog(inner, logHeight, "Nothing yet. The host answers the movie's start with SetLocalSystem and SetFileLoadMode.");
		received.x = pad;
		received.y = y;
		panel.addChild(received);
		y += logHeight + 8;

		localSystemState = Theme.label("Local system: not set", 11, Theme.INK);
		localSystemState.x = pad;
		localSystemState.y = y;
		panel.addChild(localSystemState);
		y += 18;
		loadModeState = Theme.label("File load mode: not set", 11, Theme.INK);
		loadModeState.x = pad;
		loadModeState.y = y;
		panel.addChild(loadModeState);
		var ask = new Button("ask again", 68, 20, function() send("onLOCAL_FileLoadMode", ""), Link);
		ask.x = PANEL_W - pad - 68;
		ask.y = y - 2;
		panel.addChild(ask);
		y += 26;

		var sentTitle = Theme.label("LAST SENT TO HOST", 9, Theme.INK_SOFT, true);
		sentTitle.x = pad;
		sentTitle.y = y;
		panel.addChild(sentTitle);
		y += 14;
		lastSent = Theme.label("", 10, Theme.INK_SOFT, false, inner);
		lastSent.x = pad;
		lastSent.y = y;
		panel.addChild(lastSent);
	}

	function heading(panel:Sprite, text:String, x:Float, y:Float):Float {
		var t = Theme.label(text, 10, Theme.INK_SOFT, true);
		t.x = x;
		t.y = y;
		panel.addChild(t);
		return y + 20;
	}

	function openRoadView() {
		send("navigate_To_URL", "?lon=" + coord(map.centreLon) + "&lat=" + coord(map.centreLat));
	}
}

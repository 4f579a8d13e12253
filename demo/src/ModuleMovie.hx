import flash.Lib;
import flash.display.Sprite;
import flash.display.StageAlign;
import flash.display.StageScaleMode;
import flash.text.TextField;
import ui.Theme;

typedef ModuleInfo = {
	var title:String;
	var path:String;
	var blurb:String;
	var color:Int;
}

/**
	One module movie of the demo map application; which one is chosen at compile time with
	-D orlune_module=<command>. It shows its name and whether its own address carried local=true.
**/
class ModuleMovie extends Sprite {
	static inline var W = 800;
	static inline var H = 600;

	static var MODULES:Map<String, ModuleInfo> = [
		"TraceFinder" => {
			title: "TraceFinder",
			path: "TraceFinder.swf",
			blurb: "Follows a pipe trace upstream and downstream from a picked point.",
			color: 0x2F80ED
		},
		"Trace_Board_M" => {
			title: "Trace Board",
			path: "Trace_Board_M.swf",
			blurb: "Lists the traces found so far, with their lengths and end points.",
			color: 0x7B61FF
		},
		"NetworkSpiderPlot" => {
			title: "Network Spider Plot",
			path: "NetworkSpiderPlot/NetworkSpiderPlot.swf",
			blurb: "Compares the health scores of network zones on one radial chart.",
			color: 0xE8833A
		},
		"edit" => {
			title: "Hydronet Edit",
			path: "HydronetEdit.swf",
			blurb: "Edits the attributes of hydrants, valves and mains.",
			color: 0x2E9E5B
		},
		"home" => {
			title: "Hydronet Dashboard",
			path: "HydronetDashboard.swf",
			blurb: "The daily overview: pressure alarms, open work orders, flow totals.",
			color: 0x0E9AA7
		},
		"Hydronet" => {
			title: "Hydronet",
			path: "Hydronet.swf",
			blurb: "The water network viewer.",
			color: 0xD64545
		}
	];

	public static function main() {
		var stage = Lib.current.stage;
		stage.scaleMode = StageScaleMode.SHOW_ALL;
		stage.align = StageAlign.TOP;
		Lib.current.addChild(new ModuleMovie(haxe.macro.Compiler.getDefine("orlune_module")));
	}

	public function new(command:String) {
		super();
		var info = MODULES.get(command);
		if (info == null)
			info = {title: command, path: "?", blurb: "Unknown module.", color: Theme.INK};

		var url:String = Lib.current.loaderInfo.url;
		var fromUrl = queryValue(url, "local");
		var fromParameters:Dynamic = null;
		try {
			fromParameters = Reflect.field(Lib.current.loaderInfo.parameters, "local");
		} catch (e:Dynamic) {}
		var local = fromUrl == "true" || fromParameters == "true";

		graphics.beginFill(0xF6F7F9);
		graphics.drawRect(0, 0, W, H);
		graphics.endFill();
		graphics.beginFill(info.color);
		graphics.drawRect(0, 0, W, 150);
		graphics.endFill();

		at(Theme.label("ORLUNE MODULE", 11, 0xFFFFFF, true), 40, 30);
		at(Theme.label(info.title, 34, 0xFFFFFF, true), 38, 50);
		at(Theme.label(info.blurb, 13, 0xFFFFFF, false, W - 80), 40, 104);

		var card = new Sprite();
		card.graphics.lineStyle(1, Theme.PANEL_LINE);
		card.graphics.beginFill(0xFFFFFF);
		card.graphics.drawRoundRect(0.5, 0.5, W - 80, 330, 12, 12);
		card.graphics.endFill();
		card.x = 40;
		card.y = 190;
		addChild(card);

		var badgeColor = local ? Theme.OK : 0xB0B8C1;
		card.graphics.lineStyle();
		card.graphics.beginFill(badgeColor);
		card.graphics.drawRoundRect(24, 24, 150, 44, 22, 22);
		card.graphics.endFill();
		var badge = Theme.label(local ? "LOCAL" : "NOT LOCAL", 16, 0xFFFFFF, true);
		badge.x = 24 + Math.round((150 - badge.width) / 2);
		badge.y = 24 + Math.round((44 - badge.height) / 2);
		card.addChild(badge);

		var verdict = Theme.label(local ? "Opened with ?local=true" : "Opened without ?local=true", 18, Theme.INK, true);
		verdict.x = 196;
		verdict.y = 34;
		card.addChild(verdict);

		var rows = [
			["Module command", command],
			["Module path", info.path],
			["local in the address", fromUrl == null ? "(absent)" : '"' + fromUrl + '"'],
			["local in the parameters", fromParameters == null ? "(absent)" : '"' + Std.string(fromParameters) + '"'],
			["Movie address", url == null ? "(unknown)" : url]
		];
		var y = 96.0;
		for (r in rows) {
			var key = Theme.label(r[0], 12, Theme.INK_SOFT, true);
			key.x = 24;
			key.y = y;
			card.addChild(key);
			var value = Theme.label(r[1], 12, Theme.INK, false, W - 80 - 220);
			value.x = 200;
			value.y = y;
			card.addChild(value);
			y += Math.max(30, value.height + 12);
		}

		at(Theme.label("Demo module of the Orlune map application.", 10, Theme.MUTED), 40, H - 34);
	}

	function at(t:TextField, x:Float, y:Float) {
		t.x = x;
		t.y = y;
		addChild(t);
	}

	/** The decoded value of the first name=value pair called name in url's query, or null. */
	static function queryValue(url:String, name:String):Null<String> {
		if (url == null)
			return null;
		var q = url.indexOf("?");
		if (q < 0)
			return null;
		var query = url.substr(q + 1);
		var hash = query.indexOf("#");
		if (hash >= 0)
			query = query.substr(0, hash);
		for (pair in query.split("&")) {
			var eq = pair.indexOf("=");
			var key = eq < 0 ? pair : pair.substr(0, eq);
			if (decode(key) == name)
				return eq < 0 ? "" : decode(pair.substr(eq + 1));
		}
		return null;
	}

	static function decode(s:String):String {
		try {
			return StringTools.urlDecode(StringTools.replace(s, "+", " "));
		} catch (e:Dynamic) {
			return s;
		}
	}
}

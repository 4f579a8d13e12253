import flash.Lib;
import flash.display.CapsStyle;
import flash.display.Shape;
import flash.display.Sprite;
import flash.display.StageAlign;
import flash.display.StageScaleMode;
import flash.events.Event;
import flash.text.TextField;
import ui.Theme;

/** The loading movie: a spinner of fading spokes with a caption, shown while a movie loads. */
class LoadingIndicator extends Sprite {
	static inline var W = 400;
	static inline var H = 300;
	static inline var SPOKES = 12;

	var spinner:Shape;
	var caption:TextField;
	var frame = 0;

	public static function main() {
		var stage = Lib.current.stage;
		stage.scaleMode = StageScaleMode.SHOW_ALL;
		stage.align = StageAlign.TOP;
		Lib.current.addChild(new LoadingIndicator());
	}

	public function new() {
		super();
		spinner = new Shape();
		spinner.x = W / 2;
		spinner.y = H / 2 - 18;
		addChild(spinner);

		caption = Theme.label("Loading map", 14, Theme.INK_SOFT, true);
		caption.x = Math.round((W - caption.width) / 2);
		caption.y = H / 2 + 34;
		addChild(caption);

		addEventListener(Event.ENTER_FRAME, function(_) tick());
		tick();
	}

	function tick() {
		var g = spinner.graphics;
		g.clear();
		var head = Std.int(frame / 2) % SPOKES;
		for (i in 0...SPOKES) {
			var age = (head - i + SPOKES) % SPOKES;
			var angle = i * 2 * Math.PI / SPOKES - Math.PI / 2;
			var c = Math.cos(angle);
			var s = Math.sin(angle);
			g.lineStyle(6, Theme.ACCENT, 1 - age * 0.07, false, null, CapsStyle.ROUND);
			g.moveTo(c * 18, s * 18);
			g.lineTo(c * 32, s * 32);
		}
		var dots = Std.int(frame / 15) % 4;
		caption.text = "Loading map" + StringTools.rpad("", ".", dots);
		frame++;
	}
}

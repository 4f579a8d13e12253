import flash.Lib;
import flash.display.Sprite;
import flash.display.StageAlign;

// A stage of 400 x 300 whose own colour (the movie header's) is dark grey, with one blue box of
// 200 x 150 in its middle and nothing else. It leaves the stage's alignment and scaling to the host, so
// the host's settings decide where the stage lies and what colour surrounds the box.
class StageProbe {
	static function main() {
		// Haxe's boot code aligns the stage top left; the empty alignment hands it back to the host.
		Lib.current.stage.align = cast "";
		var box = new Sprite();
		box.graphics.beginFill(0x2040C0);
		box.graphics.drawRect(100, 75, 200, 150);
		box.graphics.endFill();
		Lib.current.addChild(box);
	}
}

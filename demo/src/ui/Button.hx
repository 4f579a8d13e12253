package ui;

import flash.display.Shape;
import flash.display.Sprite;
import flash.events.MouseEvent;
import flash.text.TextField;

enum ButtonStyle {
	Plain;
	Primary;
	Link;
}

enum Glyph {
	NoGlyph;
	Plus;
	Minus;
}

/** A flat push button drawn with vectors; calls onClick on the movie's thread when released over it. */
class Button extends Sprite {
	var face:Shape;
	var caption:TextField;
	var w:Float;
	var h:Float;
	var style:ButtonStyle;
	var glyph:Glyph;
	var hover = false;
	var pressed = false;

	public function new(text:String, width:Float, height:Float, onClick:Void->Void, ?style:ButtonStyle, ?glyph:Glyph) {
		super();
		this.w = width;
		this.h = height;
		this.style = style == null ? Plain : style;
		this.glyph = glyph == null ? NoGlyph : glyph;
		buttonMode = true;
		useHandCursor = true;
		mouseChildren = false;

		face = new Shape();
		addChild(face);
		if (text != "") {
			var color = this.style == Primary ? 0xFFFFFF : (this.style == Link ? Theme.ACCENT : Theme.INK);
			caption = Theme.label(text, 11, color, this.style != Link);
			caption.x = Math.round((w - caption.width) / 2);
			caption.y = Math.round((h - caption.height) / 2);
			addChild(caption);
		}
		paint();

		addEventListener(MouseEvent.ROLL_OVER, function(_) {
			hover = true;
			paint();
		});
		addEventListener(MouseEvent.ROLL_OUT, function(_) {
			hover = false;
			pressed = false;
			paint();
		});
		addEventListener(MouseEvent.MOUSE_DOWN, function(e:MouseEvent) {
			pressed = true;
			paint();
			e.stopPropagation();
		});
		addEventListener(MouseEvent.MOUSE_UP, function(_) {
			pressed = false;
			paint();
		});
		addEventListener(MouseEvent.CLICK, function(e:MouseEvent) {
			e.stopPropagation();
			onClick();
		});
	}

	function paint() {
		var g = face.graphics;
		g.clear();
		var fill:Int;
		var line:Int;
		switch (style) {
			case Primary:
				fill = pressed ? 0x174EA0 : (hover ? Theme.ACCENT_DARK : Theme.ACCENT);
				line = Theme.ACCENT_DARK;
			case Plain:
				fill = pressed ? 0xD6E6FA : (hover ? 0xEAF2FD : 0xFFFFFF);
				line = hover ? Theme.ACCENT : 0xC3CBD4;
			case Link:
				fill = hover ? 0xEAF2FD : Theme.PANEL;
				line = hover ? 0xC3CBD4 : Theme.PANEL;
		}
		g.lineStyle(1, line);
		g.beginFill(fill);
		g.drawRoundRect(0.5, 0.5, w - 1, h - 1, 8, 8);
		g.endFill();
		if (glyph != NoGlyph) {
			var cx = w / 2;
			var cy = h / 2;
			var arm = Math.min(w, h) * 0.27;
			g.lineStyle(2.5, Theme.INK, 1, false, null, flash.display.CapsStyle.ROUND);
			g.moveTo(cx - arm, cy);
			g.lineTo(cx + arm, cy);
			if (glyph == Plus) {
				g.moveTo(cx, cy - arm);
				g.lineTo(cx, cy + arm);
			}
		}
	}
}

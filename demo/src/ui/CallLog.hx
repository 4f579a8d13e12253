package ui;

import flash.display.Sprite;
import flash.text.TextField;
import flash.text.TextFormat;

/** A boxed, numbered list of text lines that keeps the newest MAX_LINES and shows the newest at the bottom. */
class CallLog extends Sprite {
	static inline var MAX_LINES = 60;

	var lines:Array<String> = [];
	var count = 0;
	var field:TextField;
	var placeholder:TextField;

	public function new(width:Float, height:Float, emptyText:String) {
		super();
		graphics.lineStyle(1, Theme.PANEL_LINE);
		graphics.beginFill(0xFFFFFF);
		graphics.drawRoundRect(0.5, 0.5, width - 1, height - 1, 8, 8);
		graphics.endFill();

		field = new TextField();
		field.defaultTextFormat = new TextFormat(Theme.FONT, 11, Theme.INK, null, null, null, null, null, null, null, null, null, 3);
		field.x = 8;
		field.y = 6;
		field.width = width - 16;
		field.height = height - 12;
		field.multiline = true;
		field.wordWrap = true;
		field.selectable = true;
		addChild(field);

		placeholder = Theme.label(emptyText, 11, Theme.MUTED, false, width - 16, true);
		placeholder.x = 8;
		placeholder.y = 6;
		addChild(placeholder);
	}

	public function add(line:String) {
		count++;
		lines.push(count + ".  " + line);
		if (lines.length > MAX_LINES)
			lines.shift();
		placeholder.visible = false;
		field.text = lines.join("\n");
		field.scrollV = field.maxScrollV;
	}
}

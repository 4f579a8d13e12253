package ui;

import flash.text.TextField;
import flash.text.TextFieldAutoSize;
import flash.text.TextFormat;

/** Colours and text helpers shared by every demo movie. */
class Theme {
	public static inline var INK = 0x1F2D3D;
	public static inline var INK_SOFT = 0x5B6B7C;
	public static inline var PANEL = 0xF6F7F9;
	public static inline var PANEL_LINE = 0xD9DEE4;
	public static inline var ACCENT = 0x2F80ED;
	public static inline var ACCENT_DARK = 0x1F63C6;
	public static inline var OK = 0x2E9E5B;
	public static inline var MUTED = 0x9AA5B1;
	public static inline var FONT = "_sans";

	/** A non-interactive text field; autosizes to its text unless a width is given. */
	public static function label(text:String, size:Int, color:Int, ?bold:Bool = false, ?width:Float = 0, ?italic:Bool = false):TextField {
		var tf = new TextField();
		tf.defaultTextFormat = new TextFormat(FONT, size, color, bold, italic);
		tf.selectable = false;
		tf.mouseEnabled = false;
		if (width > 0) {
			tf.width = width;
			tf.wordWrap = true;
			tf.multiline = true;
		}
		tf.autoSize = TextFieldAutoSize.LEFT;
		tf.text = text;
		return tf;
	}

	/** Fixed-point text of a number, e.g. 127.034560 for 6 digits. */
	public static function fixed(value:Float, digits:Int):String {
		var n:Dynamic = value;
		return n.toFixed(digits);
	}
}

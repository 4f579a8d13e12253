import flash.Lib;

// Sends one fscommand (or the same one `times` times in a row) on its second frame, then shows that it did.
class CommandMovie extends TestMovie {
	var command:String;
	var args:String;
	var times:Int;

	function new(command:String, args:String, color:Int, times:Int = 1) {
		super(command, color);
		this.command = command;
		this.args = args;
		this.times = times;
	}

	override function onFrame() {
		if (frame == 2) {
			for (i in 0...times)
				Lib.fscommand(command, args);
			show("sent " + command + " " + args + " x" + times);
		}
	}
}

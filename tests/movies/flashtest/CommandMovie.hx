import flash.Lib;

// Sends one fscommand on its second frame, then shows that it did.
class CommandMovie extends TestMovie {
	var command:String;
	var args:String;

	function new(command:String, args:String, color:Int) {
		super(command, color);
		this.command = command;
		this.args = args;
	}

	override function onFrame() {
		if (frame == 2) {
			Lib.fscommand(command, args);
			show("sent " + command + " " + args);
		}
	}
}

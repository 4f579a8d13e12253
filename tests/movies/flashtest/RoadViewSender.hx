// A movie that asks for the road-view window: fscommand "navigate_To_URL".
class RoadViewSender extends CommandMovie {
	static function main() {
		new RoadViewSender();
	}

	function new() {
		super("navigate_To_URL", "?x=127.5&y=37.25", 0x99DD99);
	}
}

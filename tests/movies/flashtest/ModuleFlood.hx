// A movie that names a module 1,000 times in one frame: fscommand "TraceFinder".
class ModuleFlood extends CommandMovie {
	static function main() {
		new ModuleFlood();
	}

	function new() {
		super("TraceFinder", "", 0xFF6666, 1000);
	}
}

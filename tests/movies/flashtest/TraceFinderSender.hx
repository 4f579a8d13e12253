// A movie that names a module: fscommand "TraceFinder".
class TraceFinderSender extends CommandMovie {
	static function main() {
		new TraceFinderSender();
	}

	function new() {
		super("TraceFinder", "", 0xFFCC66);
	}
}

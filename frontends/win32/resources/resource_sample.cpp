// Carries the program's resources for the build to check and the tests to read; it does nothing.
int main() { return 0; }

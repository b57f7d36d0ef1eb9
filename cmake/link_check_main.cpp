// Linked with every object of one library and only the libraries it declares, so that a call
// into a library it does not depend on fails the build.
int main() { return 0; }

// Placeholder entry until the back-ends exist.
int main() { return 0; }

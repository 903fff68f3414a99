// Owns the precompiled header that every test executable reuses; it runs nothing.
int main() { return 0; }

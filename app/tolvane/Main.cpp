#include <cstdio>
int main() { std::puts("Tolvane"); return 0; }

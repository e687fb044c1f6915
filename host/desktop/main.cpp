#include <cstdio>

int main() {
    std::puts("Cobblewick");
    return 0;
}

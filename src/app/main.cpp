// loomworks: the game binary.
#include <cstdio>

int main() {
    std::puts("loomworks: the game is being assembled");
    return 1;
}

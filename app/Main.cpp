/*
 * Passes control to WinMain and returns its result as exit status.
 */
#include "app/WinMain.h"

int main() {
    return WinMain();
}

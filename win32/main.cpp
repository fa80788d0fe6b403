#include "main_window.h"

int main()
{
    MainWindow window(std::nullopt);
    return window.run();
}

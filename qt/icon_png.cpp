// Writes the window's XPM icon as a PNG for the desktop's icon theme, so that
// the menu shows the very picture the window carries.
#include <QImage>

#include <cstdio>

int main(int argc, char* argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: icon_png ICON.xpm ICON.png\n");
        return 2;
    }
    const QImage icon(argv[1], "XPM");
    if (icon.isNull() || !icon.save(argv[2], "PNG")) {
        std::fprintf(stderr, "icon_png: cannot convert %s to %s\n", argv[1], argv[2]);
        return 1;
    }
    return 0;
}

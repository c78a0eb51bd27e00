// zentrova-icons: writes the program's icon as zentrova-N.png at each given size into a
// folder, drawn by the same code as the window's icon. Used at build time for the
// installed icon theme.
//
//     zentrova-icons FOLDER SIZE...

#include <QGuiApplication>
#include <QIcon>
#include <QPixmap>
#include <cstdio>
#include <string>

#include "qt/app_icon.h"

int main(int argc, char* argv[]) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: zentrova-icons FOLDER SIZE...\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const QIcon icon = zentrova::qt::analyserIcon();
    for (int i = 2; i < argc; ++i) {
        const int size = std::stoi(argv[i]);
        const QString file = QString("%1/zentrova-%2.png").arg(argv[1]).arg(size);
        if (!icon.pixmap(size, size).save(file, "PNG")) {
            std::fprintf(stderr, "zentrova-icons: cannot write %s\n", file.toLocal8Bit().data());
            return 1;
        }
    }
    return 0;
}

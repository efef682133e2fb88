// orvik-onboarding-art OUTPUT_DIR: writes the six tutorial pictures as PNG files.
#include "onboarding_art.h"

#include <QDir>
#include <QGuiApplication>

#include <cstdio>

// Returns 0 when all pictures are written, 2 for wrong usage and 1 at the first picture that can't
// be saved; pictures saved before that stay on disk.
int main(int argc, char **argv)
{
    // Needed before any text is painted, since Qt's fonts depend on it. It also removes Qt's own
    // options, such as -platform, from argc, so the check below counts only what is left.
    QGuiApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: orvik-onboarding-art OUTPUT_DIR\n");
        return 2;
    }
    const QDir output(QString::fromLocal8Bit(argv[1]));
    QDir().mkpath(output.path());
    using OnboardingArt::Form;
    using OnboardingArt::Scene;
    const struct {
        const char *name;
        Scene scene;
        Form form;
    } pictures[] = {
        {"tv_home", Scene::home, Form::wide},       {"tv_epg", Scene::guide, Form::wide},
        {"tv_player", Scene::player, Form::wide},   {"mobile_home", Scene::home, Form::phone},
        {"mobile_live", Scene::guide, Form::phone}, {"mobile_player", Scene::player, Form::phone},
    };
    for (const auto &picture : pictures) {
        // The ".png" suffix also selects the format, because save is given none.
        const QString path = output.filePath(QString::fromLatin1(picture.name) + QStringLiteral(".png"));
        if (!OnboardingArt::draw(picture.scene, picture.form).save(path)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}

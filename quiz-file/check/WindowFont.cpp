/*
 * Loads the font module from the program's folder and asks its entry point for the font, keeping
 * the outcome for the whole process.
 */
#include "check/WindowFont.h"

#include "platform/core/ProgramFolder.h"

#include <dlfcn.h>

const WindowFont *WindowFont::load(QString &reason) {
    // Static like the font: the lambda runs once, and later calls must still give its reason.
    static QString failure;
    static const WindowFont *font = [] {
        const QString path = programFolder() + QStringLiteral("/" QUIZ_FILE_FONT_MODULE);
        void *module = ::dlopen(path.toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
        if (module == nullptr) {
            failure = QString::fromLocal8Bit(::dlerror());
            return static_cast<const WindowFont *>(nullptr);
        }
        using Entry = const WindowFont *(*)(QString *);
        const auto entry = reinterpret_cast<Entry>(::dlsym(module, "quizFileWindowFont"));
        if (entry == nullptr) {
            failure = QString::fromLocal8Bit(::dlerror());
            return static_cast<const WindowFont *>(nullptr);
        }
        return entry(&failure);
    }();
    reason = failure;
    return font;
}

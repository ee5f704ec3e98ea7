#include "Application.h"

#include "Accessibility.h"
#include "ClassicStyle.h"
#include "CodePage.h"
#include "DesignScale.h"
#include "Exceptions.h"
#include "FormDesign.h"

#include <QFileInfo>
#include <QMessageBox>

#include <exception>
#include <new>

namespace {

// Runs before QApplication exists. Our forms scale themselves from the screen's
// resolution; Qt's own scaling on top of that would scale twice.
int &prepareEnvironment(int &argc) {
    if (qEnvironmentVariableIsEmpty("QT_ENABLE_HIGHDPI_SCALING"))
        qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    return argc;
}

} // namespace

TApplication::TApplication(int &argc, char **argv) : QApplication(prepareEnvironment(argc), argv) {
    waitUntilLoaded();
    initialize();
}

void TApplication::initialize() {
    static bool done = false;
    if (done)
        return;
    done = true;
    // Menu bars stay inside their windows; this also spares the question to the
    // desktop's message bus whether a desktop-wide menu is on offer.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    QApplication::setStyle(new ClassicStyle);
    // The classic desktop's own font for menus and message boxes: the same as the
    // forms' default, which also saves loading a second size of it at start.
    const QFont systemFont = toQFont(FontDesign{11});
    QApplication::setFont(DesignScale::fontAt(systemFont, DesignScale::screenDpi()));
    installAccessibleFactory();
}

QString TApplication::title() {
    // The name the program was started by, so that a tool that runs it (a memory
    // checker, a launcher) does not give the box its own name.
    const QStringList arguments = QCoreApplication::arguments();
    QString name = arguments.isEmpty() ? QString() : QFileInfo(arguments.constFirst()).fileName();
    if (name.isEmpty())
        name = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    name = name.section(QLatin1Char('.'), 0, 0);
    return name.left(1) + name.mid(1).toLower();
}

void TApplication::run(const std::function<void()> &handler) noexcept {
    try {
        handler();
    } catch (const Exception &error) {
        showError(error.message());
    } catch (const std::bad_alloc &) {
        showError("Out of memory");
    } catch (const std::exception &error) {
        showError(error.what());
    } catch (...) {
        showError("Unexpected error");
    }
}

QString TApplication::errorText(const std::string &message) {
    // A message can quote a whole input (a megabyte typed into an edit box): past
    // a few lines' worth the box shows its start and its end around an ellipsis,
    // so that it stays readable and quick to lay out.
    constexpr std::size_t headBytes = 384, tailBytes = 128;
    std::string text = message;
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.')
        text += '.';
    if (text.size() <= headBytes + tailBytes)
        return decodeCp1251(text);
    return decodeCp1251(text.substr(0, headBytes)) + QChar(0x2026) +
           decodeCp1251(text.substr(text.size() - tailBytes));
}

void TApplication::showError(const std::string &message) {
    try {
        QMessageBox box(QMessageBox::Critical, title(), errorText(message), QMessageBox::Ok);
        box.setTextFormat(Qt::PlainText);
        box.setWindowModality(Qt::ApplicationModal);
        box.exec();
    } catch (...) {
        // Nothing is left to show an error with; the program goes on.
    }
}

// The language of the platform's own texts and of Qt's dialogs.
#include "platform/qt_platform.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace plat {

// Records the choice, then on the GUI thread installs Qt's translation only when none is installed
// and removes it only when one is, so asking again for the current language changes nothing.
void QtPlatform::setLanguage(bool portuguese) {
    portuguese_ = portuguese;
    runOnGui([&] {
        if (portuguese && !translator_) {
            auto* translator = new QTranslator;
            // Missing translation: Qt's dialogs stay English.
            if (!translator->load(QStringLiteral("qtbase_pt_BR"),
                                  QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
                // A failed load leaves translator_ null, so portuguese() answers true while
                // toolkitTranslated() answers false.
                delete translator;
                return;
            }
            QCoreApplication::installTranslator(translator);
            translator_ = translator;
        } else if (!portuguese && translator_) {
            QCoreApplication::removeTranslator(translator_);
            delete translator_;
            translator_ = nullptr;
        }
    });
}

bool QtPlatform::portuguese() const { return portuguese_; }

bool QtPlatform::toolkitTranslated() const { return translator_ != nullptr; }

}  // namespace plat

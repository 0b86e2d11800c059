// An accessible interface for the scene, installed through Qt's accessibility factory.
#include "SceneAccessible.h"

#include "GLTools.h"
#include "Language.h"
#include "Scene.h"
#include "TForm1.h"
#include "ViewState.h"

#include <QAccessibleWidget>
#include <QWidget>

namespace {

constexpr const char* SceneObjectName = "Szene";

QString FromWindows1252(const std::string& bytes)
{
    QString text;
    for (const char byte : bytes) {
        const char32_t code = GLTools::Windows1252ToUnicode(static_cast<unsigned char>(byte));
        text += QString::fromUcs4(&code, 1);
    }
    return text;
}

class TSceneAccessible : public QAccessibleWidget
{
public:
    explicit TSceneAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Graphic) {}

    // The form's set-up, so that the description follows the captions that the scene draws.
    TBlendSetup Blend() const
    {
        const auto* form = qobject_cast<const TForm1*>(widget()->window());
        return form != nullptr ? form->BlendSetup : TBlendSetup{};
    }

    QString text(QAccessible::Text kind) const override
    {
        switch (kind) {
        case QAccessible::Name: return Translated("Accessibility", "Szene");
        // The captions line up their columns with blanks that a reader should not spell out.
        case QAccessible::Description: return FromWindows1252(SceneWords(ViewState.Fall, Blend())).simplified();
        default: return QAccessibleWidget::text(kind);
        }
    }
};

QAccessibleInterface* SceneFactory(const QString& /*className*/, QObject* object)
{
    if (object != nullptr && object->isWidgetType() && object->objectName() == QLatin1String(SceneObjectName))
        return new TSceneAccessible(static_cast<QWidget*>(object));
    return nullptr;
}

} // namespace

void MakeSceneAccessible(QWidget* widget)
{
    static const bool installed = [] {
        QAccessible::installFactory(SceneFactory);
        return true;
    }();
    (void)installed;
    widget->setObjectName(QLatin1String(SceneObjectName));
}

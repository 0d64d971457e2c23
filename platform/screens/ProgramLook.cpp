#include "ProgramLook.h"

#include "PopupEscape.h"
#include "ProgramStyle.h"
#include "platform/threed/FontSubstitutions.h"

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>

#include <memory>

ProgramArguments::ProgramArguments(int argc, char* argv[])
{
    for (int i = 0; i < argc; ++i)
        m_arguments.append(QByteArray(argv[i]));
    // Given last, so it stands over one given before it; the environment's theme comes
    // after any given here.
    m_arguments.append(QByteArrayLiteral("-platformtheme"));
    m_arguments.append(QByteArrayLiteral("generic"));
    for (QByteArray& argument : m_arguments)
        m_argv.push_back(argument.data());
    m_argc = int(m_argv.size());
    m_argv.push_back(nullptr);
}

void prepareProgramLook()
{
    // Without this, the desktop named by the environment still adds its own theme (a
    // KDE colour scheme, GNOME's button order, an icon theme) after the plain one, and
    // an installed theme plug-in of that desktop is taken before the plain theme.
    QGuiApplication::setDesktopSettingsAware(false);
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
}

QPalette programPalette()
{
    // The Fusion style's own colours, each role of each group set explicitly: a role
    // left unset would be filled from the platform theme's palette.
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    const QPalette standard = fusion ? fusion->standardPalette() : QPalette(QColor(239, 239, 239));
    QPalette palette;
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            if (role == QPalette::NoRole)
                continue;
            const auto r = QPalette::ColorRole(role);
            palette.setBrush(group, r, standard.brush(group, r));
        }
    }
    return palette;
}

void installProgramLook()
{
    QApplication::setStyle(new ProgramStyle);
    QApplication::setPalette(programPalette());
    installProgramFonts();
    installPopupEscape();
}

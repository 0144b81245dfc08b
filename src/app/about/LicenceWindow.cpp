/*
 * Shows a fixed text in a disabled, see-through control over the background picture and hides on a
 * click. Clicks arrive by two routes: m_background reports them as signals, while those on the
 * text pass through the disabled control to this window's own mouse handlers. Both routes end in
 * hide(), which does nothing on a window already hidden, so a double click may trigger it twice.
 */
#include "app/about/LicenceWindow.h"

#include "app/about/ClickablePicture.h"
#include "app/about/TransparentRichEdit.h"
#include "desktop/FormFont.h"

#include <QMouseEvent>

LicenceWindow::LicenceWindow(QWidget *mainWindow)
    : InfoWindow(mainWindow, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint,
                 QStringLiteral("General Public License"), QSize(593, 394),
                 formFont(QStringLiteral("MS Sans Serif"), 11))
{
    setObjectName(QStringLiteral("LicenceWindow"));
    setFixedSize(593, 394);

    // Made after m_background and so lies over it, leaving the picture visible around and behind
    // the text.
    m_text = new TransparentRichEdit(this);
    m_text->setObjectName(QStringLiteral("text"));
    m_text->setGeometry(48, 24, 497, 345);
    m_text->setFont(formFont(QStringLiteral("MS Sans Serif"), 16));
    QPalette pal = m_text->palette();
    // A disabled control paints with the Disabled group, so setting only the active colour would
    // leave the text in the style's disabled colour.
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        pal.setColor(group, QPalette::Text, QColor(0, 0, 128)); // navy, also while disabled
    m_text->setPalette(pal);
    // Each entry starts a new line. The control has no scroll bars and takes no input, so the
    // whole text has to fit into 497 x 345 pixels.
    m_text->setPlainText(licenceLines().join(QLatin1Char('\n')));
    // Disabled: no focus, no selection, and its clicks go on to this window.
    m_text->setEnabled(false);

    connect(m_background, &ClickablePicture::clicked, this, &LicenceWindow::onBackgroundClicked);
    connect(m_background, &ClickablePicture::doubleClicked, this, &LicenceWindow::onBackgroundDoubleClicked);
}

QStringList LicenceWindow::licenceLines()
{
    return {
        QString(),
        QStringLiteral(" "),
        QStringLiteral("restriction."),
        QString(),
        QStringLiteral(" "),
        QStringLiteral("\"as is\" and any express or implied warranties, including, but not "),
        QStringLiteral("limited to, the implied warranties of merchantability and fitness for "),
        QStringLiteral("a particular purpose are disclaimed. In no event shall the copyright "),
        QStringLiteral("owner or contributors be liable for any direct, indirect, incidental, "),
        QStringLiteral("special, exemplary, or consequential damages (including, but not "),
        QStringLiteral("limited to, procurement of substitute goods or services; loss of "),
        QStringLiteral("use, data, or profits; or business interruption) however caused and "),
        QStringLiteral("on any theory of liability, whether in contract, strict liability, or tort "),
        QStringLiteral("(including negligence or otherwise) arising in any way out of the "),
        QStringLiteral("use of this software, even if advised of the possibility of such "),
        QStringLiteral("damage."),
    };
}

// The only mouse input that reaches the window itself is what the disabled
// text control passes on: the background picture covers the rest.
void LicenceWindow::mousePressEvent(QMouseEvent *e) { e->accept(); }

// Acts on the release alone, without remembering a press as ClickablePicture does. Other buttons
// are accepted but do nothing.
void LicenceWindow::mouseReleaseEvent(QMouseEvent *e)
{
    if (e->button() == Qt::LeftButton)
        onTextClicked();
    e->accept();
}

void LicenceWindow::mouseDoubleClickEvent(QMouseEvent *e)
{
    if (e->button() == Qt::LeftButton)
        onTextClicked();
    e->accept();
}

void LicenceWindow::onBackgroundClicked() { hide(); }
void LicenceWindow::onBackgroundDoubleClicked() { hide(); }
void LicenceWindow::onTextClicked() { hide(); }

/*
 * Fetches the news page and shows it in a browser that loads nothing else. VisGlimtvis starts a
 * fetch, and its success or failure fills or clears the browser; both then end in
 * dokumentFaerdigt, which judges the result by the document's title. A wrong title leads to the
 * fallback page, which passes through dokumentFaerdigt too. The flag m_reserve ends that second
 * pass, so the fallback is tried once per fetch.
 */
#include "shell/forms/news_page.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "foundation/app_info.h"
#include "foundation/dates.h"
#include "foundation/errors.h"
#include "foundation/paths.h"
#include "foundation/tables.h"
#include "foundation/text_file.h"
#include "platform/reg_ini.h"
#include "shell/coming_page_rules.h"
#include "shell/info_line.h"
#include "shell/news_page_load.h"
#include "shell/program_version.h"
#include "shell/shell_texts.h"

namespace kvist {

namespace {
const QString kNyhedssideStart = QStringLiteral("Start");
const QString kReserveside = QStringLiteral("glimtvis_off.htm");
} // namespace

TGlimtvisBrowser::TGlimtvisBrowser(QWidget* parent) : QTextBrowser(parent) {
    setObjectName(QStringLiteral("webGlimtvis"));
    // The browser must not follow links itself; it only reports the click. Addresses that are not
    // http or https, such as file: or mailto:, are then ignored.
    setOpenLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, [](const QUrl& url) {
        const QString skema = url.scheme().toLower();
        if (skema == QLatin1String("https") || skema == QLatin1String("http")) QDesktopServices::openUrl(url);
    });
}

// An empty answer to every request means that pictures and style sheets named in the page are read
// neither from the disk nor from the network.
QVariant TGlimtvisBrowser::loadResource(int, const QUrl&) {
    return {};
}

void TGlimtvisBrowser::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Control) {
        event->accept();
        return;
    }
    // Taken before the base class sees the key. The page passes the signal on as its own
    // aabnRegnskab.
    if (event->key() == Qt::Key_O && (event->modifiers() & Qt::ControlModifier)) {
        event->accept();
        emit aabnRegnskab();
        return;
    }
    QTextBrowser::keyPressEvent(event);
}

void TGlimtvisBrowser::keyReleaseEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Control) {
        event->accept();
        return;
    }
    QTextBrowser::keyReleaseEvent(event);
}

TGlimtvisside::TGlimtvisside(QWidget* parent) : TSide(parent) {
    setObjectName(QStringLiteral("panGlimtvis"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_browser = new TGlimtvisBrowser(this);
    layout->addWidget(m_browser);
    m_henter = new TGlimtvisHenter(this);
    connect(m_henter, &TGlimtvisHenter::hentet, this, [this](const QByteArray& html) {
        m_browser->setHtml(HtmlTekst(html));
        dokumentFaerdigt();
    });
    connect(m_henter, &TGlimtvisHenter::fejlet, this, [this] {
        m_browser->clear();
        dokumentFaerdigt();
    });
    connect(m_browser, &TGlimtvisBrowser::aabnRegnskab, this, &TGlimtvisside::aabnRegnskab);
}

QString TGlimtvisside::Navn() const {
    return txt::SideNorvaneGlimtvis();
}

QString TGlimtvisside::Titel() const {
    return txt::SideNorvaneGlimtvis();
}

QString TGlimtvisside::Infolinje() {
    return GlimtvisInfolinje(m_indlaest);
}

void TGlimtvisside::Handlingsregler(const TProgramTilstand& p, bool vist, TRegler& r) const {
    GlimtvissideRegler(p, vist, r);
}

void TGlimtvisside::Udfoer(TFaellesHandling h) {
    if (h == TFaellesHandling::Opdater) VisGlimtvis();
}

// While the window is not yet visible nothing is fetched, so choosing this page during start-up
// costs no network call.
void TGlimtvisside::Vis() {
    if (window()->isVisible()) VisGlimtvis();
}

void TGlimtvisside::StartFokus() {
    m_browser->setFocus();
}

void TGlimtvisside::VisGlimtvis() {
    // Every new fetch gets its own chance to show the fallback page.
    m_reserve = false;
    const TRegIni& reg = RegIni();
    const QString endpoint = reg.readString(kNyhedssideStart, QStringLiteral("GlimtvisAdresse"), QString()).trimmed();
    // Strict parsing makes a malformed address an invalid URL instead of a corrected guess.
    const QUrl adresse(GlimtvisAdresse(endpoint, FuldProgramVersion(programVersion())), QUrl::StrictMode);
    m_henter->Hent(endpoint.isEmpty() ? QUrl() : adresse);
}

void TGlimtvisside::dokumentFaerdigt() {
    // The title decides, not whether the fetch succeeded: an error page that arrives without a
    // network error is still turned down here.
    if (ErGlimtvisTitel(m_browser->documentTitle())) {
        m_indlaest = Now();
        RegIni().writeInteger(kNyhedssideStart, QStringLiteral("GlimtvisVist"), GlimtvisDagnummer(m_indlaest));
        emit infolinjeAendret();
        emit indlaest();
        return;
    }
    if (m_reserve) {
        emit indlaest();
        return;
    }
    // Must be set before visReserveside, which calls this method again before it returns. Without
    // it a fallback page with another title would be loaded over and over.
    m_reserve = true;
    m_indlaest = 0;
    visReserveside();
    emit infolinjeAendret();
}

void TGlimtvisside::visReserveside() {
    // The fallback page goes through the same check: its title does not hold the word, so it ends
    // here. Without the file the browser stays empty.
    const QString fil = JoinPath(globals().ProgramMappe, kReserveside);
    QByteArray html;
    try {
        // The size limit of the fetched page applies to the file too. A missing file and one that
        // cannot be read both leave html empty.
        if (QFileInfo(fil).isFile()) html = LaesFilBytes(fil, TGlimtvisHenter::MaksStoerrelse);
    } catch (const KvistError&) {
        html.clear();
    }
    if (html.isEmpty())
        m_browser->clear();
    else
        m_browser->setHtml(HtmlTekst(html));
    dokumentFaerdigt();
}

} // namespace kvist

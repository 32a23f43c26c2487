#include "cards_items/forms/card_page.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QScrollArea>
#include <QStyle>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

#include "cards_items/card_balances.h"
#include "cards_items/card_editor.h"
#include "cards_items/cards_texts.h"
#include "foundation/comma_text.h"
#include "foundation/texts.h"
#include "platform/gui/eliding_value.h"

// The card page's data sheet: the values of the one selected card, or what the selection is.

namespace kvist {

namespace {

// The data sheet: caption (none for the name), value label, card field.
struct Databladfelt {
    const char* caption;
    const char* captionNavn; // a caption the settings give, else nullptr
    const char* vaerdi;
    int felt;
};
const Databladfelt kDatablad[] = {
    {nullptr, nullptr, "lblNavn", KfNavn},
    {"Nr.:", nullptr, "lblKontonr", KfNr},
    {"Adresse:", nullptr, "lblAdresse", KfAdresse},
    {"Postnr.:", nullptr, "lblPostNr", KfPostnr},
    {"By:", nullptr, "lblBy", KfBy},
    {"Land:", nullptr, "lblLand", KfLand},
    {"Kontaktperson:", nullptr, "lblAtt", KfAtt},
    {nullptr, "lblEx1T", "lblEx1", 7},
    {"E-mail:", nullptr, "lblEmail", 8},
    {"Webside:", nullptr, "lblWWW", 9},
    {"Telefon:", nullptr, "lblTlf", 12},
    {"Mobiltelefon:", nullptr, "lblMobilTlf", 13},
    {nullptr, "lblEx2T", "lblEx2", 14},
    {"Bank/giro:", nullptr, "lblGiro", 15},
    {"Debitorgruppe:", nullptr, "lblDGruppe", KfDebGruppe},
    {"Kreditorgruppe:", nullptr, "lblKGruppe", KfKredGruppe},
    {"Debitorkontonr.:", nullptr, "lblDebKontonr", KfDebitornr},
    {"Kreditorkontonr.:", nullptr, "lblKredKontonr", KfKreditornr},
    {nullptr, "lblEx3T", "lblEx3", 18},
    {nullptr, "lblEx4T", "lblEx4", 27},
    {"Leveringsadr.:", nullptr, "lblLevAdresse", 17},
    {"Webshopkunde:", "lblWebshopCustomer", "lblWebshopCustomerValue", KfWebshop},
    {"Noter:", nullptr, "lblNoter", 16},
};

// A nested list of lines shown as the sheet shows addresses: a break after each of the first
// `brud` lines, the rest run on.
QString linjer(const QString& felt, int brud) {
    const QStringList l = LeesKommatekst(felt);
    QString ud;
    for (int i = 0; i < l.size(); ++i) {
        if (i > 0) ud += i <= brud ? QStringLiteral("\n") : QStringLiteral(" ");
        ud += l[i];
    }
    return ud;
}

} // namespace

// The data sheet, covered by the status panel when not exactly one card is selected.
void TKartoteksside::bygDatablad() {
    m_datablad = new QScrollArea(this);
    m_datablad->setObjectName(QStringLiteral("srlDatablad"));
    m_datablad->setFixedWidth(240);
    m_datablad->setWidgetResizable(true);
    auto* indhold = new QWidget;
    auto* indholdLag = new QVBoxLayout(indhold);
    // Narrow side margins: the sheet keeps its width for the captions and the values.
    indholdLag->setContentsMargins(0, indholdLag->contentsMargins().top(), 0, indholdLag->contentsMargins().bottom());
    m_panIngenData = new QWidget(indhold);
    m_panIngenData->setObjectName(QStringLiteral("panIngenData"));
    auto* ingen = new QVBoxLayout(m_panIngenData);
    m_txbIngenData = new QLabel(m_panIngenData);
    m_txbIngenData->setObjectName(QStringLiteral("txbIngenData"));
    m_txbIngenData->setWordWrap(true);
    m_txbIngenData->setAlignment(Qt::AlignCenter);
    ingen->addWidget(m_txbIngenData);
    indholdLag->addWidget(m_panIngenData);
    m_ark = new QWidget(indhold);
    auto* gitter = new QGridLayout(m_ark);
    gitter->setContentsMargins(2, gitter->contentsMargins().top(), 0, gitter->contentsMargins().bottom());
    gitter->setHorizontalSpacing(4);
    int r = 0;
    for (const Databladfelt& d : kDatablad) {
        // A value too long for the sheet ends in "…", the whole value in its tool tip; the web
        // page and the e-mail address are links, shown whole.
        const bool link = d.felt == 8 || d.felt == 9;
        QLabel* vaerdi = link ? new QLabel(m_ark) : new TForkortendeVaerdi(m_ark);
        vaerdi->setObjectName(QString::fromLatin1(d.vaerdi));
        vaerdi->setTextInteractionFlags(Qt::TextSelectableByMouse);
        m_vaerdier.insert(vaerdi->objectName(), vaerdi);
        vaerdi->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(vaerdi, &QLabel::customContextMenuRequested, this, [this, vaerdi](const QPoint& pos) {
            m_husketEtiket = vaerdi;
            m_popKopier->popup(vaerdi->mapToGlobal(pos));
        });
        if (!d.caption && !d.captionNavn) {
            QFont f = vaerdi->font();
            f.setBold(true);
            vaerdi->setFont(f);
            gitter->addWidget(vaerdi, r++, 0, 1, 2);
            m_dataLinie = new QFrame(m_ark);
            m_dataLinie->setObjectName(QStringLiteral("shpDataLinie"));
            m_dataLinie->setFrameShape(QFrame::HLine);
            gitter->addWidget(m_dataLinie, r++, 0, 1, 2);
            continue;
        }
        // The user fields' captions come from the settings when a set is opened.
        auto* lbl = new QLabel(d.caption ? QString::fromUtf8(d.caption) : QString(), m_ark);
        if (d.captionNavn) lbl->setObjectName(QString::fromLatin1(d.captionNavn));
        if (QString::fromLatin1(d.captionNavn ? d.captionNavn : "") == QStringLiteral("lblWebshopCustomer"))
            m_lblWebshopCustomer = lbl;
        gitter->addWidget(lbl, r, 0, Qt::AlignTop);
        gitter->addWidget(vaerdi, r++, 1, Qt::AlignTop);
    }
    gitter->setRowStretch(r, 1);
    gitter->setColumnStretch(1, 1);
    indholdLag->addWidget(m_ark);
    m_datablad->setWidget(indhold);
    m_splDatablad = new TDelelinje(m_datablad, this);
    m_splDatablad->setObjectName(QStringLiteral("splDatablad"));

    // A click on the web page or e-mail opens it.
    for (const char* navn : {"lblWWW", "lblEmail"}) {
        QLabel* l = m_vaerdier.value(QString::fromLatin1(navn));
        // An address has nowhere to break: too long for the sheet, it ends in "…".
        l->setWordWrap(false);
        l->setMinimumWidth(l->fontMetrics().horizontalAdvance(QStringLiteral("Xx…")));
        l->installEventFilter(this);
        l->setCursor(Qt::PointingHandCursor);
        l->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
        connect(l, &QLabel::linkActivated, this, [](const QString& adresse) {
            const QUrl url(adresse);
            const QString skema = url.scheme().toLower();
            if (skema == QLatin1String("http") || skema == QLatin1String("https") || skema == QLatin1String("mailto"))
                QDesktopServices::openUrl(url);
        });
    }

}

int TKartoteksside::standardDatabladBredde() const {
    // The longest caption beside an e-mail address of an ordinary length, with the sheet's margins
    // and its scroll bar.
    const QFontMetrics fm = m_datablad->fontMetrics();
    int caption = 0;
    for (const Databladfelt& d : kDatablad)
        if (d.caption) caption = std::max(caption, fm.horizontalAdvance(QString::fromUtf8(d.caption)));
    const int vaerdi = fm.horizontalAdvance(QStringLiteral("bogholderiet@eksempelfirma.dk"));
    return caption + vaerdi + 40 + m_datablad->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
}

void TKartoteksside::opdaterDatabladStatus() {
    const QList<int> valgte = valgteRaekker();
    if (valgte.size() == 1) {
        m_panIngenData->hide();
        m_ark->show();
        visDatablad(KortFelter(m_kort.VisteKort.value(valgte[0])));
    } else {
        m_ark->hide();
        m_panIngenData->show();
        QString tekst;
        if (m_kort.KortListe.isEmpty())
            tekst = txt::KartoteketErTomt();
        else if (m_model->rowCount() == 0 && m_trae->currentItem())
            tekst = txt::Udfyld(txt::GruppenErTom(), {m_trae->currentItem()->text(0)});
        else if (!valgte.isEmpty())
            tekst = txt::Udfyld(txt::KortMarkeret(), {QString::number(valgte.size())});
        else
            tekst = txt::MarkerEtKort();
        m_txbIngenData->setText(tekst);
    }
    // What the sheet shows now sets its least width: it is laid out again at once, its values cut
    // at its visible width.
    fordelBredder();
    if (isVisible()) {
        emit feltHjaelpAendret();
        emit infolinjeAendret();
    }
}

void TKartoteksside::visDatablad(const QStringList& f) {
    for (const Databladfelt& d : kDatablad) {
        QLabel* l = m_vaerdier.value(QString::fromLatin1(d.vaerdi));
        QString tekst = f.value(d.felt);
        switch (d.felt) {
        case KfAdresse: tekst = linjer(tekst, 2); break;
        case 17: tekst = linjer(tekst, 3); break;
        case 16: tekst = LeesKommatekst(tekst).join(u'\n'); break;
        case KfDebGruppe:
        case KfDebitornr:
            if (f[KfDebitor] != QStringLiteral("1")) tekst.clear();
            break;
        case KfKredGruppe:
        case KfKreditornr:
            if (f[KfKreditor] != QStringLiteral("1")) tekst.clear();
            break;
        case KfWebshop:
            tekst = m_model->VisWebshop && tekst == QStringLiteral("1") ? txt::Ja() : QString();
            break;
        default: break;
        }
        // Only a plain e-mail address and an http or https address become links.
        const std::optional<QString> url = d.felt == 8   ? MailadresseForKort(tekst)
                                           : d.felt == 9 ? WebadresseForKort(tekst)
                                                         : std::nullopt;
        if (url) {
            l->setTextFormat(Qt::RichText);
            l->setProperty("url", *url);
            l->setProperty("vaerdi", tekst);
            visDatabladLink(l);
        } else if (auto* v = qobject_cast<TForkortendeVaerdi*>(l)) {
            v->SaetVaerdi(tekst);
        } else {
            l->setTextFormat(Qt::PlainText);
            l->setText(tekst);
            l->setToolTip(QString());
        }
        l->setProperty("vaerdi", tekst);
    }
}

void TKartoteksside::tilpasDatabladLinje() {
    // As wide as the sheet's visible part, so the line never widens the sheet past it.
    if (!m_dataLinie) return;
    const QMargins ydre = m_datablad->widget()->layout()->contentsMargins();
    const QMargins indre = m_ark->layout()->contentsMargins();
    const int synlig = m_datablad->maximumViewportSize().width() -
                       m_datablad->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // A most width only: a least one would hold the sheet wide.
    m_dataLinie->setMinimumWidth(0);
    m_dataLinie->setMaximumWidth(std::max(0, synlig - ydre.left() - ydre.right() - indre.left() - indre.right()));
}

void TKartoteksside::visDatabladLink(QLabel* l) {
    if (l->textFormat() != Qt::RichText) return;
    const QString hel = l->property("vaerdi").toString();
    const QString vist = l->fontMetrics().elidedText(hel, Qt::ElideRight, std::max(0, l->contentsRect().width()));
    const QString tekst =
        QStringLiteral("<a href=\"%1\">%2</a>").arg(l->property("url").toString().toHtmlEscaped(), vist.toHtmlEscaped());
    if (l->text() != tekst) l->setText(tekst);
    l->setToolTip(vist == hel ? QString() : hel);
}

int TKartoteksside::mindsteDatabladBredde() const {
    // Every caption whole beside the few characters a cut value shows, with the sheet's frame and
    // its scroll bar.
    // The card's rows count also while the status covers them, so the sheet keeps its width when
    // a card is shown.
    const QMargins ydre = m_datablad->widget()->layout()->contentsMargins();
    const int indhold = std::max(m_ark->minimumSizeHint().width(), m_panIngenData->minimumSizeHint().width());
    return std::max(m_datablad->widget()->minimumSizeHint().width(), indhold + ydre.left() + ydre.right()) +
           2 * m_datablad->frameWidth() +
           m_datablad->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
}

void TKartoteksside::kopierAdresse() {
    const QList<int> valgte = valgteRaekker();
    if (valgte.isEmpty()) return;
    const QStringList f = KortFelter(m_kort.VisteKort[valgte[0]]);
    QString tekst = f[KfNavn] + QLatin1Char('\n');
    if (!f[KfAtt].trimmed().isEmpty())
        tekst += txt::Att() + QStringLiteral(": ") + f[KfAtt] + QLatin1Char('\n');
    tekst += linjer(f[KfAdresse], 2) + QLatin1Char('\n') + f[KfPostnr] + QLatin1Char(' ') + f[KfBy];
    if (!f[KfLand].isEmpty()) tekst += QLatin1Char('\n') + f[KfLand];
    QApplication::clipboard()->setText(tekst);
}

} // namespace kvist

/*
 * Shows a list of contacts, each a card number with details looked up from the card, and lets the
 * user add, remove, open, mail and print them. Indlaes turns a comma text of numbers into rows and
 * Felt turns the rows back into such a text. In between the tree itself holds the list, so changes
 * exist only there until Felt is read. Menu, buttons and the Delete key all go through the same
 * actions, which opdaterHandlinger switches on and off by the selection.
 */
#include "cases_calendar/forms/contact_list.h"

#include <QAction>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "cards_items/card_editor.h"
#include "cards_items/card_file.h"
#include "cards_items/forms/frm_kortvalg.h"
#include "exchange/forms/frm_email.h"
#include "foundation/comma_text.h"
#include "foundation/message_box.h"
#include "foundation/texts.h"
#include "platform/gui/printer_setup.h"
#include "reports/forms/printout_output_forms.h"
#include "reports/forms/list_printout_forms.h"

namespace kvist {

namespace {
constexpr int kKontaktlisteArt = 19; // the printout kind of a contact list
} // namespace

// The answerer is kept as a function and fetched anew for each question, so it need not exist yet
// when the list is built.
TKontaktliste::TKontaktliste(std::function<BeskedSvarer&()> svarer, QWidget* parent)
    : QWidget(parent), m_svarer(std::move(svarer)) {
    setObjectName(QStringLiteral("panKontakter"));
    auto* l = new QHBoxLayout(this);
    lwKontakt = new QTreeWidget(this);
    lwKontakt->setObjectName(QStringLiteral("lwKontakt"));
    lwKontakt->setColumnCount(4);
    lwKontakt->setHeaderLabels({QStringLiteral("Nr."), QStringLiteral("Navn"), QStringLiteral("Tlf."),
                                QStringLiteral("E-mail")});
    // Hidden from the user but still filled for each row, so code that is handed the tree can read
    // the address there.
    lwKontakt->setColumnHidden(3, true);
    lwKontakt->setRootIsDecorated(false);
    lwKontakt->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Qt builds the context menu from the actions added to the list, in the order of the handling
    // calls below.
    lwKontakt->setContextMenuPolicy(Qt::ActionsContextMenu);
    l->addWidget(lwKontakt, 1);
    auto* knapper = new QVBoxLayout;
    // Makes one command as an action with its button. A click triggers the action and the action's
    // changes set the button's state, so code elsewhere need only enable or disable the action.
    auto handling = [&](const QString& tekst, const char* navn, const char* knapnavn) {
        auto* a = new QAction(tekst, this);
        a->setObjectName(QString::fromLatin1(navn));
        lwKontakt->addAction(a);
        auto* b = new QPushButton(tekst, this);
        b->setObjectName(QString::fromLatin1(knapnavn));
        // Otherwise Enter in a surrounding dialog could press one of these buttons.
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, a, &QAction::trigger);
        connect(a, &QAction::changed, b, [a, b] { b->setEnabled(a->isEnabled()); });
        knapper->addWidget(b);
        return a;
    };
    actTilfoej = handling(QString::fromUtf8("&Tilføj..."), "actTilfoej", "btnTilfoej");
    actSlet = handling(QStringLiteral("&Slet"), "actSlet", "btnSlet");
    actSlet->setShortcut(QKeySequence(Qt::Key_Delete));
    // Limits Delete to when the list has the focus, so that the key keeps its usual meaning in
    // other fields.
    actSlet->setShortcutContext(Qt::WidgetShortcut);
    actEgenskaber = handling(QStringLiteral("&Egenskaber"), "actEgenskaber", "btnEgenskaber");
    actEmail = handling(QStringLiteral("E-mail..."), "actEmail", "btnEmail");
    actUdskrivKontakter = handling(QStringLiteral("Udskriv..."), "actUdskrivKontakter", "btnUdskriv");
    knapper->addStretch();
    l->addLayout(knapper);
    connect(actTilfoej, &QAction::triggered, this, [this] { TilfoejKontakt(); });
    connect(actSlet, &QAction::triggered, this, [this] { SletKontakt(); });
    connect(actEgenskaber, &QAction::triggered, this, [this] { VisKort(); });
    connect(actUdskrivKontakter, &QAction::triggered, this, [this] { Udskriv(); });
    connect(actEmail, &QAction::triggered, this, [this] { Email(); });
    connect(lwKontakt, &QTreeWidget::itemSelectionChanged, this, [this] { opdaterHandlinger(); });
    connect(lwKontakt, &QTreeWidget::itemDoubleClicked, this, [this] { VisKort(); });
    // Nothing is selected yet, so this leaves only the add command enabled.
    opdaterHandlinger();
}

// The KortLinje hook, when set, answers alone. Otherwise the card list is searched from the start
// for each number; no card list or no match gives an empty line.
QString TKontaktliste::kortLinje(const QString& nr) const {
    if (KortLinje) return KortLinje(nr);
    const TKortvalgKontekst& k = KortvalgKontekst();
    if (!k.Kort) return {};
    for (const QString& linje : k.Kort->KortListe)
        if (HentFelt(linje, KfNr) == nr) return linje;
    return {};
}

// The number comes separately from the card line, so a contact whose card was not found still has
// its number and is kept by Felt. value() gives empty text for a field the line lacks.
void TKontaktliste::tilfoejRaekke(const QString& linje, const QString& nr) {
    const QStringList f = KortFelter(linje);
    auto* i = new QTreeWidgetItem(lwKontakt);
    i->setText(0, nr);
    i->setText(1, f.value(1));
    i->setText(2, f.value(12));
    i->setText(3, f.value(8));
}

void TKontaktliste::Indlaes(const QString& felt) {
    lwKontakt->clear();
    for (const QString& nr : LeesKommatekst(felt))
        if (!nr.isEmpty()) tilfoejRaekke(kortLinje(nr), nr);
    opdaterHandlinger();
}

// Only column 0 counts, in row order: rows 12 and 15 give a text of those two numbers. No rows
// give an empty string.
QString TKontaktliste::Felt() const {
    QStringList numre;
    for (int r = 0; r < lwKontakt->topLevelItemCount(); ++r)
        numre << lwKontakt->topLevelItem(r)->text(0);
    return numre.isEmpty() ? QString() : SkrivKommatekst(numre);
}

// Deleting and opening work on exactly one row, mailing and printing on one or more. Opening also
// needs the Rediger hook, which is looked up again at each call.
void TKontaktliste::opdaterHandlinger() {
    const int valgte = int(lwKontakt->selectedItems().size());
    actSlet->setEnabled(valgte == 1);
    actEgenskaber->setEnabled(valgte == 1 && KortvalgKontekst().Rediger);
    actUdskrivKontakter->setEnabled(valgte >= 1);
    actEmail->setEnabled(valgte >= 1);
}

void TKontaktliste::TilfoejKontakt() {
    // The member hook VaelgKort hides the function of the same name, hence the kvist:: in front.
    // No value or an empty line means that no card was chosen.
    const std::optional<QString> linje = VaelgKort ? VaelgKort() : kvist::VaelgKort(this, KraevetAlle);
    if (!linje || linje->isEmpty()) return;
    tilfoejRaekke(*linje, HentFelt(*linje, KfNr));
    // tilfoejRaekke appends, so the new row is the last one.
    lwKontakt->setCurrentItem(lwKontakt->topLevelItem(lwKontakt->topLevelItemCount() - 1));
}

void TKontaktliste::SletKontakt() {
    const QList<QTreeWidgetItem*> valgte = lwKontakt->selectedItems();
    if (valgte.size() != 1) return;
    // The second button, No, is the default, so a quick Enter deletes nothing.
    if (m_svarer().Besked(QString::fromUtf8("Ønsker du at slette %1?").arg(valgte.first()->text(1)),
                          QStringLiteral("Slet"), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return;
    // Deleting the item also takes it out of the tree. The card itself is not touched.
    delete valgte.first();
    opdaterHandlinger();
}

void TKontaktliste::VisKort() {
    const QList<QTreeWidgetItem*> valgte = lwKontakt->selectedItems();
    const TKortvalgKontekst& k = KortvalgKontekst();
    // A double click comes here without passing the action, so its conditions are tested again.
    if (valgte.size() != 1 || !k.Rediger) return;
    bool ok = false;
    const qint64 nr = valgte.first()->text(0).toLongLong(&ok);
    if (!ok) return; // a caption that is no number opens nothing
    // ud carries the card's present line into the editor and the edited line back. If the editor
    // returns false or the line is empty, the row stays as it was.
    QString ud = kortLinje(valgte.first()->text(0));
    if (!k.Rediger(nr, KraevetAlle, ud) || ud.isEmpty()) return;
    // The row shows the card as it now is.
    const QStringList f = KortFelter(ud);
    valgte.first()->setText(1, f.value(1));
    valgte.first()->setText(2, f.value(12));
    valgte.first()->setText(3, f.value(8));
}

void TKontaktliste::Email() {
    if (lwKontakt->selectedItems().isEmpty()) return;
    EmailTilValgte(this, *lwKontakt, TEmailKontekst(), m_svarer());
}

void TKontaktliste::Udskriv() {
    if (lwKontakt->selectedItems().isEmpty()) return;
    // Not used by name; it lives until the function returns and so spans both the column dialog
    // and the printout.
    const TPrinterValgBevaring printer;
    bool tilFil = false;
    // A false answer ends the command before anything is printed.
    if (!VisKolonneBredder(this, kKontaktlisteArt, true, true, lwKontakt, tilFil)) return;
    TListeudskriftValg v;
    v.Titel = QStringLiteral("Kontakter");
    UdskrivListe(this, lwKontakt, ListeudskriftValgForArt(v, kKontaktlisteArt), tilFil, false);
}

} // namespace kvist

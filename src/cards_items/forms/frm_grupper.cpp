/*
 * Runs a modal dialog that lists the group names of one kind and hands back the one picked. The
 * names are read afresh through GruppenavneForType whenever the list is filled, so what the editor
 * callback changes in the caller's groups shows on the next fyldListe. The groups are held by
 * reference and must outlive the dialog. Both the new and the properties path take the names
 * before and after the callback, and use the difference to decide which row to select. VaelgGruppe
 * wraps it all in one call.
 */
#include "cards_items/forms/frm_grupper.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "cards_items/card_editor.h"
#include "foundation/texts.h"
#include "platform/gui/form_fonts.h"

namespace kvist {

TfrmGrupper::TfrmGrupper(const TKortgrupper& grupper, int art, const QString& valgt, Rediger rediger, QWidget* parent)
    : QDialog(parent), m_grupper(grupper), m_art(art), m_rediger(std::move(rediger)) {
    setObjectName(QStringLiteral("frmGrupper"));
    setWindowTitle(art == GruppeKreditor ? QStringLiteral("Kreditorgrupper")
                   : art == GruppeGenerel ? QStringLiteral("Generelle grupper")
                                          : QStringLiteral("Debitorgrupper"));
    auto* rad = new QHBoxLayout(this);
    auto* venstre = new QVBoxLayout;
    lstGrupper = new QListWidget(this);
    lstGrupper->setObjectName(QStringLiteral("lbGrupper"));
    auto* lbl = new QLabel(QString::fromUtf8("&Vælg gruppe:"), this);
    lbl->setBuddy(lstGrupper);
    venstre->addWidget(lbl);
    venstre->addWidget(lstGrupper, 1);
    rad->addLayout(venstre, 1);
    auto* knapper = new QVBoxLayout;
    // With auto-default off, Enter on another focused button does not press that button but goes
    // to the default one, btnOK.
    auto knap = [&](const QString& tekst, const char* navn) {
        auto* b = new QPushButton(tekst, this);
        b->setObjectName(QString::fromLatin1(navn));
        b->setAutoDefault(false);
        knapper->addWidget(b);
        return b;
    };
    btnOK = knap(txt::OKGenvej(), "btnOK");
    btnOK->setDefault(true);
    btnAnnuller = knap(txt::Annuller(), "btnAnnuller");
    btnNy = knap(QStringLiteral("&Ny..."), "btnNy");
    btnEgenskaber = knap(QStringLiteral("&Egenskaber"), "btnEgenskaber");
    knapper->addStretch();
    rad->addLayout(knapper);
    // Only the card groups are made and changed here, and only where the editor is at hand.
    const bool kortgrupper = art == GruppeDebitor || art == GruppeKreditor || art == GruppeGenerel;
    btnNy->setVisible(kortgrupper && bool(m_rediger));
    btnEgenskaber->setVisible(kortgrupper && bool(m_rediger));

    connect(btnOK, &QPushButton::clicked, this, [this] {
        if (lstGrupper->currentItem()) accept();
    });
    connect(btnAnnuller, &QPushButton::clicked, this, &QDialog::reject);
    connect(lstGrupper, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    connect(lstGrupper, &QListWidget::currentRowChanged, this, [this] { opdaterKnapper(); });
    connect(btnNy, &QPushButton::clicked, this, [this] {
        if (!m_rediger) return;
        const QString foer = Valgt();
        // The callback's result is not used here; a new group is recognised as a name that was not
        // there before. With A and B before and A, B and C after, C is selected; with no new name
        // the earlier choice stays.
        QStringList gamle = GruppenavneForType(m_grupper, m_art);
        m_rediger(QString(), m_art, false);
        // The new group is chosen when there is one.
        QString ny = foer;
        for (const QString& n : GruppenavneForType(m_grupper, m_art))
            if (!gamle.contains(n)) ny = n;
        fyldListe(ny);
        lstGrupper->setFocus();
    });
    connect(btnEgenskaber, &QPushButton::clicked, this, [this] { egenskaber(); });
    lstGrupper->installEventFilter(this);
    // The list is filled last because fyldListe ends in opdaterKnapper, which needs btnOK and
    // btnEgenskaber to exist.
    fyldListe(valgt);
    SetFormFonts(this);
}

// Selects the row that matches valgt exactly, or the first row when none does. An empty list gets
// no current row, and the closing opdaterKnapper call then disables OK and the properties button.
void TfrmGrupper::fyldListe(const QString& valgt) {
    lstGrupper->clear();
    QStringList navne = GruppenavneForType(m_grupper, m_art);
    navne.sort(Qt::CaseInsensitive);
    for (const QString& n : navne)
        lstGrupper->addItem(new QListWidgetItem(style()->standardIcon(QStyle::SP_DirIcon), n));
    const QList<QListWidgetItem*> fundet = lstGrupper->findItems(valgt, Qt::MatchExactly);
    if (lstGrupper->count() > 0) lstGrupper->setCurrentRow(fundet.isEmpty() ? 0 : lstGrupper->row(fundet.first()));
    opdaterKnapper();
}

void TfrmGrupper::opdaterKnapper() {
    const bool valgt = lstGrupper->currentItem() != nullptr;
    btnOK->setEnabled(valgt);
    btnEgenskaber->setEnabled(valgt);
}

void TfrmGrupper::egenskaber() {
    const QString navn = Valgt();
    if (navn.isEmpty() || !m_rediger) return;
    const int raekke = lstGrupper->currentRow();
    const QStringList foer = GruppenavneForType(m_grupper, m_art);
    if (!m_rediger(navn, m_art, true)) return;
    // A renamed group keeps its place in the tree: it is chosen again by that place.
    const QStringList efter = GruppenavneForType(m_grupper, m_art);
    // The index counts in the groups' own order, not in the sorted list, so it still finds a
    // renamed group whose row moves. With B, A, C and A renamed to Z, index 1 gives Z. This relies
    // on the editor leaving the order of the groups alone.
    const qsizetype i = foer.indexOf(navn);
    fyldListe(i >= 0 && i < efter.size() ? efter[i] : navn);
    if (lstGrupper->currentRow() < 0 && raekke < lstGrupper->count()) lstGrupper->setCurrentRow(raekke);
}

// Takes Alt+Enter before the list can act on it, and swallows it even where the properties button
// is hidden. Plain Enter passes on.
bool TfrmGrupper::eventFilter(QObject* o, QEvent* e) {
    if (o == lstGrupper && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && k->modifiers() == Qt::AltModifier) {
            if (!btnEgenskaber->isHidden()) egenskaber();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

QString TfrmGrupper::Valgt() const {
    return lstGrupper->currentItem() ? lstGrupper->currentItem()->text() : QString();
}

// navn is both the group selected at the start and the result; it is left untouched when the
// dialog is cancelled.
bool VaelgGruppe(QWidget* parent, const TKortgrupper& grupper, int art, QString& navn,
                 const TfrmGrupper::Rediger& rediger) {
    TfrmGrupper dlg(grupper, art, navn, rediger, parent);
    if (dlg.exec() != QDialog::Accepted || dlg.Valgt().isEmpty()) return false;
    navn = dlg.Valgt();
    return true;
}

} // namespace kvist

#include "ledger/forms/frm_erstat.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "foundation/errors.h"
#include "foundation/message_box.h"
#include "foundation/text_lists.h"
#include "foundation/texts.h"
#include "foundation/user_names.h"
#include "ledger/journal.h"
#include "ledger/journal_replace.h"
#include "ledger/ledger_texts.h"
#include "platform/gui/field_characters.h"
#include "platform/gui/form_fonts.h"
#include "platform/gui/list_page_texts.h"
#include "platform/gui/message_boxes.h"

namespace kvist {

namespace {

const QString kSoegning = QStringLiteral("Soegning");
const QString kTitel = QStringLiteral("Erstat");

} // namespace

TfrmErstat::TfrmErstat(TKladde& kladde, QWidget* parent) : QDialog(parent), m_kladde(kladde) {
    setObjectName(QStringLiteral("frmErstat"));
    setWindowTitle(QStringLiteral("Erstat i kassekladde"));
    SetFormFonts(this);
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    auto* soeg = new QHBoxLayout;
    cmbSoegning = new QComboBox(this);
    cmbSoegning->setObjectName(QStringLiteral("cmbSoegning"));
    btnGem = new QToolButton(this);
    btnGem->setObjectName(QStringLiteral("btnGem"));
    btnGem->setText(QStringLiteral("Gem søgning"));
    btnGem->setToolTip(btnGem->text());
    btnGem->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    btnSlet = new QToolButton(this);
    btnSlet->setObjectName(QStringLiteral("btnSlet"));
    btnSlet->setText(QStringLiteral("Slet søgning"));
    btnSlet->setToolTip(btnSlet->text());
    btnSlet->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
    soeg->addWidget(cmbSoegning, 1);
    soeg->addWidget(btnGem);
    soeg->addWidget(btnSlet);
    // The label's key reaches the list, not the buttons beside it.
    auto* lblSoegning = new QLabel(QStringLiteral("Søg&ning:"), this);
    lblSoegning->setBuddy(cmbSoegning);
    form->addRow(lblSoegning, soeg);
    txtFind = new QLineEdit(this);
    txtFind->setObjectName(QStringLiteral("txtFind"));
    form->addRow(QStringLiteral("&Søg efter:"), txtFind);
    txtErstat = new QLineEdit(this);
    txtErstat->setObjectName(QStringLiteral("txtErstat"));
    form->addRow(QStringLiteral("E&rstat med:"), txtErstat);
    chkCase = new QCheckBox(QStringLiteral("Forskel på store og små bogstaver"), this);
    chkCase->setObjectName(QStringLiteral("chkCase"));
    form->addRow(QString(), chkCase);
    cmbKolonne = new QComboBox(this);
    cmbKolonne->setObjectName(QStringLiteral("cmbKolonne"));
    form->addRow(QStringLiteral("&Kolonne:"), cmbKolonne);
    layout->addLayout(form);
    auto* knapper = new QDialogButtonBox(this);
    btnErstat = knapper->addButton(QStringLiteral("&Erstat alle"), QDialogButtonBox::ActionRole);
    btnErstat->setObjectName(QStringLiteral("btnErstat"));
    btnErstat->setDefault(true);
    QPushButton* luk = knapper->addButton(QStringLiteral("Luk"), QDialogButtonBox::RejectRole);
    luk->setObjectName(QStringLiteral("btnLuk"));
    layout->addWidget(knapper);

    // "Alle" and the journal's column titles as they stand, so an entry's index is its column.
    cmbKolonne->addItem(QStringLiteral("Alle"));
    for (int c = 1; c < KladdeAntalKolonner; ++c)
        cmbKolonne->addItem(m_kladde.Celle(c, 0).trimmed());
    cmbKolonne->setCurrentIndex(0);
    cmbSoegning->addItem(QString());
    try {
        // A name written twice is named before the names are listed; "Nej" leaves the file, and
        // each row keeps the line it was listed from, so every command finds the row's own search.
        const TDobbeltNoegleFil dobbelte = UndersoegSoegninger(m_kladde.RegnskabsMappe);
        if (dobbelte.skadet())
            SpoergOmDobbelteNoegler(dobbelte, txt::SoegningsnavnToGangeNu(), txt::SoegningsnavnToGangeJa(),
                                    AktivBeskedSvarer());
        for (const TGemtSoegning& s : GemteSoegninger(m_kladde.RegnskabsMappe))
            cmbSoegning->addItem(s.navn, s.linje);
    } catch (const KvistError& e) {
        VisBesked(e.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
    }
    connect(cmbSoegning, &QComboBox::activated, this, &TfrmErstat::soegningValgt);
    connect(txtFind, &QLineEdit::textChanged, this, [this](const QString& tekst) {
        btnErstat->setEnabled(!tekst.isEmpty());
        btnGem->setEnabled(!tekst.isEmpty());
    });
    connect(btnErstat, &QPushButton::clicked, this, &TfrmErstat::btnErstatClick);
    connect(btnGem, &QToolButton::clicked, this, &TfrmErstat::btnGemClick);
    connect(btnSlet, &QToolButton::clicked, this, &TfrmErstat::btnSletClick);
    connect(luk, &QPushButton::clicked, this, &QDialog::reject);

    // The search used last comes back.
    btnErstat->setEnabled(false);
    btnGem->setEnabled(false);
    btnSlet->setEnabled(false);
    const QString sidstNavn = m_kladde.StatusVaerdi(kSoegning);
    const int sidst = sidstNavn.isEmpty() ? -1 : cmbSoegning->findText(sidstNavn, Qt::MatchFixedString);
    if (sidst > 0) {
        cmbSoegning->setCurrentIndex(sidst);
        soegningValgt(sidst);
    }
}

void TfrmErstat::soegningValgt(int index) {
    if (index > 0) SearchStore(cmbSoegning->itemText(index), 1);
    btnSlet->setEnabled(index > 0);
}

void TfrmErstat::SearchStore(const QString& navn, int kind) {
    const QString& mappe = m_kladde.RegnskabsMappe;
    // The row chosen, when it is the name's: its own line in the file finds its search.
    const int valgt = cmbSoegning->currentIndex();
    const bool egen = valgt > 0 && cmbSoegning->itemText(valgt).compare(navn, Qt::CaseInsensitive) == 0;
    const QString linje = egen ? cmbSoegning->itemData(valgt).toString() : QString();
    try {
        if (kind == 0) {
            TSoegning s;
            s.Find = txtFind->text();
            s.Erstat = txtErstat->text();
            s.SkelnStorSmaa = chkCase->isChecked();
            s.Kolonne = cmbKolonne->currentIndex();
            const QString ny = GemSoegning(mappe, navn, s, linje);
            // Names are one whatever their letter case, as in the file. A new name takes its place
            // in the sorted list, after the empty entry.
            int i = egen ? valgt : cmbSoegning->findText(navn, Qt::MatchFixedString);
            if (i > 0) {
                cmbSoegning->setItemText(i, navn);
            } else {
                i = 1;
                while (i < cmbSoegning->count() && compareTextDanish(cmbSoegning->itemText(i), navn) < 0)
                    ++i;
                cmbSoegning->insertItem(i, navn);
            }
            cmbSoegning->setItemData(i, ny);
            cmbSoegning->setCurrentIndex(i);
            btnSlet->setEnabled(true);
        } else if (kind == 1) {
            const std::optional<TSoegning> s = LaesSoegning(mappe, navn, linje);
            if (!s) return;
            txtFind->setText(s->Find);
            txtErstat->setText(s->Erstat);
            chkCase->setChecked(s->SkelnStorSmaa);
            cmbKolonne->setCurrentIndex(s->Kolonne);
        } else if (kind == 2) {
            SletSoegning(mappe, navn, linje);
            const int i = egen ? valgt : cmbSoegning->findText(navn, Qt::MatchFixedString);
            if (i > 0) cmbSoegning->removeItem(i);
            cmbSoegning->setCurrentIndex(0);
            btnSlet->setEnabled(false);
        }
    } catch (const KvistError& e) {
        VisBesked(e.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
    }
}

void TfrmErstat::btnGemClick() {
    BeskedSvarer& svarer = AktivBeskedSvarer();
    const QString titel = QStringLiteral("Gem søgning");
    // The texts searched for and put in go into "erstat.dat" as they stand.
    if (!FelterKanGemmes(this, svarer, titel)) return;
    const QString valgt = cmbSoegning->currentIndex() > 0 ? cmbSoegning->currentText() : QString();
    QString navn = cmbSoegning->currentText();
    if (!svarer.IndBoks(titel, QStringLiteral("Angiv navn:"), QStringLiteral("OK"), QStringLiteral("Annuller"), navn))
        return;
    // The names table: a name is the part before "=" of its line in the file, so "=" is refused,
    // and another search of the name whatever its letter case is replaced only when the user says
    // so (the row chosen first, when it is the name's); the search chosen is saved over itself
    // under its own name.
    QStringList navne{valgt};
    for (int i = 1; i < cmbSoegning->count(); ++i)
        if (i != cmbSoegning->currentIndex()) navne << cmbSoegning->itemText(i);
    const std::optional<QString> gem =
        NavnTilGem(Navneart::Soegning, navn, navne, navn.trimmed() == valgt ? valgt : QString(), titel, svarer);
    if (gem) SearchStore(*gem, 0);
}

void TfrmErstat::btnSletClick() {
    const QString navn = cmbSoegning->currentText();
    if (navn.isEmpty()) return;
    if (VisBesked(QStringLiteral("Ønsker du at slette søgningen %1?").arg(navn), QStringLiteral("Slet søgning"),
                  MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return;
    SearchStore(navn, 2);
}

void TfrmErstat::btnErstatClick() {
    TSoegning s;
    s.Find = txtFind->text();
    s.Erstat = txtErstat->text();
    s.SkelnStorSmaa = chkCase->isChecked();
    s.Kolonne = cmbKolonne->currentIndex();
    const TErstatResultat res = ErstatIKladdegitter(m_kladde, s);
    if (res.BeloebAendret) m_beloebAendret = true;
    if (res.Antal == 0) {
        VisBesked(txt::IntetResultat(), kTitel, MB_OK | MB_ICONINFORMATION);
        return;
    }
    VisBesked(QStringLiteral("%1 erstattede %2 tilfælde af \"%3\".")
                  .arg(QStringLiteral("Kvistborg"))
                  .arg(res.Antal)
                  .arg(s.Find),
              kTitel, MB_OK | MB_ICONINFORMATION);
}

void TfrmErstat::done(int r) {
    const QString navn = cmbSoegning->currentText();
    if (!navn.isEmpty()) {
        try {
            m_kladde.SkrivStatusVaerdi(kSoegning, navn);
        } catch (const KvistError& e) {
            VisBesked(e.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
        }
    }
    QDialog::done(r);
}

} // namespace kvist

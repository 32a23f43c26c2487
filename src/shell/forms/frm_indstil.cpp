#include "shell/forms/frm_indstil.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "foundation/message_box.h"
#include "foundation/paths.h"
#include "foundation/resurser.h"
#include "foundation/texts.h"
#include "platform/gui/keyring_store.h"
#include "platform/gui/navngiv.h"
#include "platform/reg_ini.h"
#include "sets/set_properties.h"
#include "shell/shell_texts.h"

namespace kvist {

namespace {

const QString kSektion = QString::fromLatin1(IndstillingSektion);

QCheckBox* afkryds(const char* navn, const QString& tekst) {
    return navngiv(new QCheckBox(tekst), navn);
}

QSpinBox* opNed(const char* navn) {
    auto* s = navngiv(new QSpinBox, navn);
    s->setRange(0, 100);
    return s;
}

// A read-only folder edit whose hint always shows its whole text.
QLineEdit* mappeFelt(const char* navn) {
    auto* e = navngiv(new QLineEdit, navn);
    e->setReadOnly(true);
    QObject::connect(e, &QLineEdit::textChanged, e, [e](const QString& t) { e->setToolTip(t); });
    return e;
}

QWidget* raekke(std::initializer_list<QWidget*> ws) {
    auto* w = new QWidget;
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    for (QWidget* x : ws)
        l->addWidget(x);
    return w;
}

void saetCombo(QComboBox* c, qint64 indeks) {
    c->setCurrentIndex(indeks >= 0 && indeks < c->count() ? static_cast<int>(indeks) : -1);
}

QString dokumentMappe() {
    return AddBackslash(QDir::homePath());
}

} // namespace

TfrmIndstil::TfrmIndstil(QWidget* parent, TAdgangskodeLager* lager) : QDialog(parent), m_lager(lager) {
    setObjectName(QStringLiteral("frmIndstil"));
    setWindowTitle(QStringLiteral("Indstillinger"));
    if (!m_lager) {
        m_egetLager = std::make_unique<TNoeglringLager>();
        m_lager = m_egetLager.get();
    }
    opbyg();
    UdfyldDesignlister();
    IndlaesIndstillinger();
    OverstyrDesigns();
    OverstyrBrugerfelter();
    SaetOverstyredeGrupperAktive();
}

TfrmIndstil::~TfrmIndstil() = default;

TRegIni& TfrmIndstil::regIni() const {
    return RegIni();
}

void TfrmIndstil::bind(const char* noegle, QWidget* kontrol) {
    m_bindinger.emplace_back(QString::fromLatin1(noegle), kontrol);
}

std::vector<Indstilling> TfrmIndstil::katalog() const {
    return IndstillingsKatalog(globals().DataMappe, dokumentMappe());
}

void TfrmIndstil::opbyg() {
    auto* hoved = new QVBoxLayout(this);
    pagIndstil = navngiv(new QTabWidget, "pagIndstil");
    hoved->addWidget(pagIndstil);
    pagIndstil->addTab(fanebladGenerelt(), QStringLiteral("Generelt"));
    pagIndstil->addTab(fanebladKassekladde(), QStringLiteral("Kassekladde"));
    pagIndstil->addTab(fanebladData(), QStringLiteral("Datahåndtering"));
    pagIndstil->addTab(fanebladBrugerfelter(), QStringLiteral("Brugerfelter"));
    pagIndstil->addTab(fanebladUdskriv(), txt::ActUdskriv());
    pagIndstil->addTab(fanebladVarer(), txt::SideVarer());
    pagIndstil->addTab(fanebladValuta(), QStringLiteral("Valuta og sprog"));
    pagIndstil->addTab(fanebladKalender(), QStringLiteral("Kalender"));
    pagIndstil->addTab(fanebladEfaktura(), QStringLiteral("Elektronisk fakturering"));
    pagIndstil->addTab(fanebladEmail(), txt::EMail());
    pagIndstil->addTab(fanebladBilag(), txt::Bilag());
    pagIndstil->addTab(fanebladRykker(), QStringLiteral("Rykkerstyring"));
    pagIndstil->setCurrentIndex(0);
    connect(pagIndstil, &QTabWidget::currentChanged, this, [this](int i) {
        if (pagIndstil->widget(i) && pagIndstil->widget(i)->objectName() == QLatin1String("tabEfaktura"))
            UdfyldFakturafeltlister();
    });

    auto* knapper = new QDialogButtonBox;
    btnOK = navngiv(knapper->addButton(txt::OKGenvej(), QDialogButtonBox::AcceptRole), "btnOK");
    btnAnnuller = navngiv(knapper->addButton(txt::Annuller(), QDialogButtonBox::RejectRole), "btnAnnuller");
    btnOK->setDefault(true);
    connect(knapper, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(knapper, &QDialogButtonBox::rejected, this, &QDialog::reject);
    hoved->addWidget(knapper);
}

QWidget* TfrmIndstil::fanebladGenerelt() {
    auto* side = navngiv(new QWidget, "tabGenerelt");
    auto* l = new QVBoxLayout(side);
    chkVisValg = afkryds("chkVisValg", QStringLiteral("&Vis valg af regnskab ved programstart"));
    chkShowVersionAtOpenAccount = afkryds("chkShowVersionAtOpenAccount",
                                          QStringLiteral("Vis kolonnen \"Version\" ved valg af regnskab"));
    chkGlimtvis = afkryds("chkGlimtvis", QStringLiteral("&Start kun med Norvane Glimtvis én gang hver dag"));
    l->addWidget(chkVisValg);
    l->addWidget(chkShowVersionAtOpenAccount);
    l->addWidget(chkGlimtvis);
    lblBUDage =
        navngiv(new QLabel(QStringLiteral("For&eslå sikkerhedskopiering efter (antal dage):")), "lblBUDage");
    updBUDage = opNed("updBUDage");
    lblBUDage->setBuddy(updBUDage);
    l->addWidget(raekke({lblBUDage, updBUDage}));
    chkAutoBU = afkryds("chkAutoBU", QStringLiteral("Lav sikkerhedskopi før regnskabet lukkes."));
    connect(chkAutoBU, &QCheckBox::toggled, this, [this](bool paa) {
        updBUDage->setEnabled(!paa);
        lblBUDage->setEnabled(!paa);
    });
    l->addWidget(chkAutoBU);
    auto* lblFarve = new QLabel(QStringLiteral("F&arveskema:"));
    cmbFarveskema = navngiv(new QComboBox, "cmbFarveskema");
    cmbFarveskema->addItems({QStringLiteral("Orange/rød"), QStringLiteral("Sort/lyseblå")});
    lblFarve->setBuddy(cmbFarveskema);
    l->addWidget(raekke({lblFarve, cmbFarveskema}));
    chkKeepSorting = afkryds("chkKeepSorting", QStringLiteral("Bevar sortering (kan påvirke ydeevne)."));
    l->addWidget(chkKeepSorting);

    // The main window's two layouts, bound to its actions when it has them.
    panLayout = navngiv(new QGroupBox(QStringLiteral("Layout i hovedvindue:")), "panLayout");
    auto* pl = new QVBoxLayout(panLayout);
    RadioButton1 = navngiv(new QRadioButton, "RadioButton1");
    RadioButton2 = navngiv(new QRadioButton, "RadioButton2");
    pl->addWidget(RadioButton1);
    pl->addWidget(RadioButton2);
    l->addWidget(panLayout);
    QAction* knappanel =
        parentWidget() ? parentWidget()->findChild<QAction*>(QStringLiteral("actKnappanel")) : nullptr;
    QAction* faneblade =
        parentWidget() ? parentWidget()->findChild<QAction*>(QStringLiteral("actFaneblade")) : nullptr;
    if (knappanel && faneblade) {
        const auto bindRadio = [](QRadioButton* r, QAction* a) {
            r->setText(a->text());
            r->setChecked(a->isChecked());
            QObject::connect(r, &QRadioButton::clicked, a, [a] {
                if (!a->isChecked()) a->trigger();
            });
            QObject::connect(a, &QAction::toggled, r, [r](bool paa) {
                if (paa) r->setChecked(true);
            });
        };
        bindRadio(RadioButton1, knappanel);
        bindRadio(RadioButton2, faneblade);
    } else {
        panLayout->hide();
    }
    l->addStretch();

    bind("Farveskema", cmbFarveskema);
    bind("VisValg", chkVisValg);
    bind("VisVersion", chkShowVersionAtOpenAccount);
    bind("GlimtvisEnGang", chkGlimtvis);
    bind("BUDage", updBUDage);
    bind("AutoBU", chkAutoBU);
    bind("KeepSorting", chkKeepSorting);
    return side;
}

QWidget* TfrmIndstil::fanebladKassekladde() {
    auto* side = navngiv(new QWidget, "tabKassekladde");
    auto* l = new QVBoxLayout(side);
    lblLayout = navngiv(new QLabel, "lblLayout");
    lblLayout->setWordWrap(true);
    lblLayout->hide();
    l->addWidget(lblLayout);

    grpDataudfyldelse = navngiv(new QGroupBox(QStringLiteral(" Dataudfyldelse ")), "grpDataudfyldelse");
    auto* dl = new QVBoxLayout(grpDataudfyldelse);
    chkGentagBilagNr = afkryds("chkGentagBilagNr", QStringLiteral("&Gentag samme bilagsnummer ved ny linje"));
    chkGentagAfstem = afkryds("chkGentagAfstem", QStringLiteral("G&entag afstemningskonto ved ny linje"));
    chkDatoSidstePost =
        afkryds("chkDatoSidstePost", QStringLiteral("&Start med dato for sidst bogførte post"));
    chkAutoStdTekster = afkryds("chkAutoStdTekster", QStringLiteral("&Vis standardtekster automatisk"));
    chkDebKredMenu = afkryds("chkDebKredMenu", QStringLiteral("Vis &menu med debitor- og kreditorkonti"));
    chkOverskrivTekst =
        afkryds("chkOverskrivTekst", QStringLiteral("Overs&kriv eksisterende tekst ved fakturaindsættelse"));
    for (QCheckBox* c : {chkGentagBilagNr, chkGentagAfstem, chkDatoSidstePost, chkAutoStdTekster,
                         chkDebKredMenu, chkOverskrivTekst})
        dl->addWidget(c);
    l->addWidget(grpDataudfyldelse);

    grpBeloeb = navngiv(new QGroupBox(QStringLiteral(" Beløbskolonner ")), "grpBeloeb");
    auto* bl = new QVBoxLayout(grpBeloeb);
    optAfstem = navngiv(
        new QRadioButton(QStringLiteral("Én &beløbskolonne. Udgangspunkt i afstemningskonto")), "optAfstem");
    optDrift = navngiv(
        new QRadioButton(QStringLiteral("É&n beløbskolonne. Udgangspunkt i drift-/statuskonto")), "optDrift");
    optDebetKredit = navngiv(
        new QRadioButton(QStringLiteral("&Debet- og kreditkolonne. Udgangspunkt i drift-/statuskonto")),
        "optDebetKredit");
    grpKladdelayout = new QButtonGroup(this);
    grpKladdelayout->addButton(optAfstem, 0);
    grpKladdelayout->addButton(optDrift, 1);
    grpKladdelayout->addButton(optDebetKredit, 2);
    bl->addWidget(optAfstem);
    bl->addWidget(optDrift);
    bl->addWidget(optDebetKredit);
    l->addWidget(grpBeloeb);

    chkTjekUdskriv =
        afkryds("chkTjekUdskriv", QStringLiteral("Sp&ørg om kassekladde skal udskrives ved bogføring"));
    chkMomsKol = afkryds("chkMomsKol", QStringLiteral("Sp&ring momskolonne over"));
    chkFakturaKol = afkryds("chkFakturaKol", QStringLiteral("Spring &fakturakolonne over"));
    chkSagKol = afkryds("chkSagKol", QStringLiteral("Spring s&agskolonne over"));
    for (QCheckBox* c : {chkTjekUdskriv, chkMomsKol, chkFakturaKol, chkSagKol})
        l->addWidget(c);
    l->addStretch();

    bind("DatoSidstePost", chkDatoSidstePost);
    bind("GentagBilagNr", chkGentagBilagNr);
    bind("GentagAfstem", chkGentagAfstem);
    bind("AutoStdTekster", chkAutoStdTekster);
    bind("TjekUdskriv", chkTjekUdskriv);
    bind("DebKredMenu", chkDebKredMenu);
    bind("OverskrivTekst", chkOverskrivTekst);
    bind("MomsKol", chkMomsKol);
    bind("FakturaKol", chkFakturaKol);
    bind("SagKol", chkSagKol);
    return side;
}

QWidget* TfrmIndstil::fanebladData() {
    auto* side = navngiv(new QWidget, "tabDatahaandtering");
    auto* l = new QVBoxLayout(side);
    auto* f = new QFormLayout;
    txtMaxMail = navngiv(new QLineEdit, "txtMaxMail");
    txtMaxMail->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), txtMaxMail));
    f->addRow(QStringLiteral("&Max. antal modtagere pr. e-mail:"), txtMaxMail);
    txtEmailMappe = mappeFelt("txtEmailMappe");
    btnEmailSti = navngiv(new QPushButton(QStringLiteral("Væ&lg...")), "btnEmailSti");
    f->addRow(QStringLiteral("Mappe med standard-e-mails:"), raekke({txtEmailMappe, btnEmailSti}));
    txtEksportMappe = mappeFelt("txtEksportMappe");
    btnEksportmappe = navngiv(new QPushButton(QStringLiteral("&Vælg...")), "btnEksportmappe");
    f->addRow(QStringLiteral("Mappe til eksportfiler:"), raekke({txtEksportMappe, btnEksportmappe}));
    l->addLayout(f);
    for (auto [edit, knap] :
         {std::pair{txtEmailMappe, btnEmailSti}, std::pair{txtEksportMappe, btnEksportmappe}}) {
        connect(knap, &QPushButton::clicked, this, [this, edit] {
            const QString valgt = QFileDialog::getExistingDirectory(this, QString(), edit->text());
            if (!valgt.isEmpty()) edit->setText(AddBackslash(valgt));
        });
    }

    auto* grp = new QGroupBox(QStringLiteral(" Placering af data "));
    auto* gl = new QFormLayout(grp);
    txtDataMappe = mappeFelt("txtDataMappe");
    btnDataMappe = navngiv(new QPushButton(QStringLiteral("V&ælg...")), "btnDataMappe");
    connect(btnDataMappe, &QPushButton::clicked, this, &TfrmIndstil::vaelgDatamappe);
    gl->addRow(QStringLiteral("Mappe:"), raekke({txtDataMappe, btnDataMappe}));
    chkFlytData = afkryds("chkFlytData", QStringLiteral("&Flyt data til den angivne mappe"));
    chkFlytData->setChecked(true);
    gl->addRow(chkFlytData);
    l->addWidget(grp);
    chkEetBeloebsfelt =
        afkryds("chkEetBeloebsfelt", QStringLiteral("Saml &debet og kredit i eet beløbsfelt med fortegn"));
    l->addWidget(chkEetBeloebsfelt);
    l->addStretch();

    bind("MaxMail", txtMaxMail);
    bind("EmailMappe", txtEmailMappe);
    bind("Eksportmappe", txtEksportMappe);
    bind("Datamappe", txtDataMappe);
    bind("EetBeloebsfelt", chkEetBeloebsfelt);
    return side;
}

QWidget* TfrmIndstil::fanebladBrugerfelter() {
    auto* side = navngiv(new QWidget, "tabBrugerfelter");
    auto* l = new QVBoxLayout(side);
    grpKartotek = navngiv(new QGroupBox(txt::RammeKartotek()), "grpKartotek");
    auto* kl = new QFormLayout(grpKartotek);
    static const char* exNavne[] = {"txtEx1", "txtEx2", "txtEx3", "txtEx4"};
    static const char* exNoegler[] = {"Ex1", "Ex2", "Ex3", "Ex4"};
    for (int i = 0; i < 4; ++i) {
        txtEx[i] = navngiv(new QLineEdit, exNavne[i]);
        kl->addRow(txt::Udfyld(txt::BrugerfeltNrKolon(), {QString::number(i + 1)}), txtEx[i]);
        bind(exNoegler[i], txtEx[i]);
    }
    l->addWidget(grpKartotek);
    grpBilag = navngiv(new QGroupBox(txt::RammeBilag()), "grpBilag");
    auto* bl = new QFormLayout(grpBilag);
    static const char* fakNavne[] = {"txtFakEx1", "txtFakEx2", "txtFakEx3",
                                     "txtFakEx4", "txtFakEx5", "txtFakEx6"};
    static const char* fakNoegler[] = {"FakEx1", "FakEx2", "FakEx3", "FakEx4", "FakEx5", "FakEx6"};
    static const char* karNavne[] = {"cmbKarFelter1", "cmbKarFelter2", "cmbKarFelter3",
                                     "cmbKarFelter4", "cmbKarFelter5", "cmbKarFelter6"};
    static const char* karNoegler[] = {"KarFelt1", "KarFelt2", "KarFelt3",
                                       "KarFelt4", "KarFelt5", "KarFelt6"};
    for (int i = 0; i < 6; ++i) {
        txtFakEx[i] = navngiv(new QLineEdit, fakNavne[i]);
        cmbKarFelter[i] = navngiv(new QComboBox, karNavne[i]);
        cmbKarFelter[i]->addItems(KartotekFeltListe());
        bl->addRow(txt::Udfyld(txt::BrugerfeltNrKolon(), {QString::number(i + 1)}),
                   raekke({txtFakEx[i], cmbKarFelter[i]}));
        bind(fakNoegler[i], txtFakEx[i]);
    }
    for (int i = 0; i < 6; ++i)
        bind(karNoegler[i], cmbKarFelter[i]);
    l->addWidget(grpBilag);
    l->addStretch();
    return side;
}

QWidget* TfrmIndstil::fanebladUdskriv() {
    auto* side = navngiv(new QWidget, "tabUdskriv");
    auto* l = new QVBoxLayout(side);
    grpStandarddesign = navngiv(new QGroupBox(txt::RammeStandarddesign()), "grpStandarddesign");
    auto* gl = new QFormLayout(grpStandarddesign);
    gl->addRow(new QLabel(
        QStringLiteral("Angiv hvilket formulardesign, der som standard anvendes ved udskrivning.")));
    struct D {
        const char* navn;
        const char* tekst;
        const char* noegle;
    };
    static const D designs[12] = {
        {"cmbFaktura", "&Faktura/kreditnota:", "Std_Fak"},
        {"cmbGiro", "&Giro-/FI-kort:", "Std_Giro"},
        {"cmbKuvert", "&Kuvert:", "Std_Kuv"},
        {"cmbOrdrebekraeftelse", "&Ordrebekræftelse:", "Std_Ordre"},
        {"cmbPaaMin", "&Påmindelse:", "Std_PaaMin"},
        {"cmbRykker1", "&1. rykker:", "Std_Rykker1"},
        {"cmbRykker2", "&2. rykker:", "Std_Rykker2"},
        {"cmbOrdre", "O&rdre:", "Std_KoebsOrdre"},
        {"cmbTilbud", "&Tilbud:", "Std_Tilbud"},
        {"cmbFoelgeseddel", "F&ølgeseddel:", "Std_Foelgeseddel"},
        {"cmbKontoudtog", "Ko&ntoudtog:", "Std_Kontoudtog"},
        {"cmbPicklist", "P&lukseddel:", "Std_Plukseddel"},
    };
    for (int i = 0; i < 12; ++i) {
        cmbDesign[i] = navngiv(new QComboBox, designs[i].navn);
        gl->addRow(QString::fromUtf8(designs[i].tekst), cmbDesign[i]);
        bind(designs[i].noegle, cmbDesign[i]);
        cmbDesign[i]->setProperty("tekstVaerdi", true);
    }
    l->addWidget(grpStandarddesign);
    l->addStretch();
    return side;
}

QWidget* TfrmIndstil::fanebladVarer() {
    auto* side = navngiv(new QWidget, "tabVarer");
    auto* l = new QVBoxLayout(side);
    auto* g1 = new QGroupBox(QStringLiteral(" Prisindtastning "));
    chkFlerePriser = afkryds("chkFlerePriser", QStringLiteral("&Salgspriser i forskellig valuta"));
    (new QVBoxLayout(g1))->addWidget(chkFlerePriser);
    auto* g2 = new QGroupBox(QStringLiteral(" Lagerstyring "));
    chkLagerstyring = afkryds("chkLagerstyring", QStringLiteral("&Anvend lagerstyring"));
    (new QVBoxLayout(g2))->addWidget(chkLagerstyring);
    l->addWidget(g1);
    l->addWidget(g2);
    l->addStretch();
    bind("FlerePriser", chkFlerePriser);
    bind("Lagerstyring", chkLagerstyring);
    return side;
}

QWidget* TfrmIndstil::fanebladValuta() {
    auto* side = navngiv(new QWidget, "tabValuta");
    auto* l = new QFormLayout(side);
    cmbBasisValuta = navngiv(new QComboBox, "cmbBasisValuta");
    cmbBasisValuta->setEditable(true);
    cmbBasisValuta->setInsertPolicy(QComboBox::NoInsert);
    l->addRow(QStringLiteral("&Basisvaluta:"), cmbBasisValuta);
    return side;
}

QWidget* TfrmIndstil::fanebladKalender() {
    auto* side = navngiv(new QWidget, "tabKalender");
    auto* l = new QFormLayout(side);
    cmbFraKl = navngiv(new QComboBox, "cmbFraKl");
    cmbTilKl = navngiv(new QComboBox, "cmbTilKl");
    for (int t = 0; t < 24; ++t) {
        cmbFraKl->addItem(QStringLiteral("%1:00").arg(t));
        cmbTilKl->addItem(QStringLiteral("%1:00").arg(t));
    }
    cmbTilKl->addItem(QStringLiteral("24:00"));
    const auto holdOrden = [this] {
        if (cmbFraKl->currentIndex() >= 0 && cmbFraKl->currentIndex() >= cmbTilKl->currentIndex())
            cmbTilKl->setCurrentIndex(cmbFraKl->currentIndex() + 1);
    };
    connect(cmbFraKl, &QComboBox::currentIndexChanged, this, holdOrden);
    connect(cmbTilKl, &QComboBox::currentIndexChanged, this, holdOrden);
    l->addRow(QStringLiteral("&Fra:"), cmbFraKl);
    l->addRow(QStringLiteral("&Til:"), cmbTilKl);
    cmbAlarm = navngiv(new QComboBox, "cmbAlarm");
    cmbAlarm->addItems({QStringLiteral("Anvend ikke påmindelser"),
                        QStringLiteral("Start påmindelsesprogram når Kvistborg åbnes"),
                        QStringLiteral("Start påmindelsesprogram når Windows åbnes")});
    l->addRow(cmbAlarm);
    txtAlarmLyd = mappeFelt("txtAlarmLyd");
    btnAlarmLyd = navngiv(new QPushButton(QStringLiteral("Vælg...")), "btnAlarmLyd");
    connect(btnAlarmLyd, &QPushButton::clicked, this, [this] {
        const QString valgt = QFileDialog::getOpenFileName(this, QString(), txtAlarmLyd->text(),
                                                           QStringLiteral("Lydfiler (*.wav)"));
        if (!valgt.isEmpty()) txtAlarmLyd->setText(valgt);
    });
    l->addRow(QStringLiteral("Påmindelse, lydfil:"), raekke({txtAlarmLyd, btnAlarmLyd}));
    chkAlarmVisDag = afkryds("chkAlarmVisDag", QStringLiteral("Vis dagens aftaler ved start"));
    connect(cmbAlarm, &QComboBox::currentIndexChanged, this,
            [this](int i) { chkAlarmVisDag->setEnabled(i > 0); });
    l->addRow(chkAlarmVisDag);
    bind("KalFraKl", cmbFraKl);
    bind("KalTilKl", cmbTilKl);
    bind("AlarmStart", cmbAlarm);
    bind("AlarmLyd", txtAlarmLyd);
    bind("AlarmVisDag", chkAlarmVisDag);
    return side;
}

QWidget* TfrmIndstil::fanebladEfaktura() {
    auto* side = navngiv(new QWidget, "tabEfaktura");
    auto* l = new QVBoxLayout(side);
    auto* map = new QGroupBox(QStringLiteral(" Feltmapning "));
    auto* ml = new QFormLayout(map);
    cmbRekv = navngiv(new QComboBox, "cmbRekv");
    cmbDeresRef = navngiv(new QComboBox, "cmbDeresRef");
    cmbCVR = navngiv(new QComboBox, "cmbCVR");
    cmbEAN = navngiv(new QComboBox, "cmbEAN");
    cmbInternKonto = navngiv(new QComboBox, "cmbInternKonto");
    ml->addRow(QStringLiteral("&Rekvisitionsnummer:"), cmbRekv);
    ml->addRow(QStringLiteral("&Deres ref.:"), cmbDeresRef);
    ml->addRow(QStringLiteral("&CVR-nr.:"), cmbCVR);
    ml->addRow(QStringLiteral("&EAN-lokationsnr.:"), cmbEAN);
    ml->addRow(QStringLiteral("&Intern konto:"), cmbInternKonto);
    l->addWidget(map);

    auto* fors = new QGroupBox(QStringLiteral(" Forsendelse "));
    auto* fl = new QVBoxLayout(fors);
    cmbVANS = navngiv(new QComboBox, "cmbVANS");
    cmbVANS->addItems(VansUdbydere());
    fl->addWidget(raekke({new QLabel(QStringLiteral("&VANS-leverandør/-formidler:")), cmbVANS}));
    lblSendeMaade = navngiv(new QLabel(QStringLiteral("&Forsendelsesform:")), "lblSendeMaade");
    cmbSendeMaade = navngiv(new QComboBox, "cmbSendeMaade");
    cmbSendeMaade->addItems({txt::EMail(), QStringLiteral("FTP"), QStringLiteral("Manuelt")});
    lblSendeMaade->setBuddy(cmbSendeMaade);
    fl->addWidget(raekke({lblSendeMaade, cmbSendeMaade}));

    PanAndenFtp = navngiv(new QWidget, "PanAndenFtp");
    auto* al = new QFormLayout(PanAndenFtp);
    txtFTPServer = navngiv(new QLineEdit, "txtFTPServer");
    txtFTPPort = navngiv(new QLineEdit, "txtFTPPort");
    txtVANSkonto = navngiv(new QLineEdit, "txtVANSkonto");
    txtFTPPassword = navngiv(new QLineEdit, "txtFTPPassword");
    txtFTPPassword->setEchoMode(QLineEdit::Password);
    al->addRow(QStringLiteral("FTP server/port:"), raekke({txtFTPServer, txtFTPPort}));
    al->addRow(QStringLiteral("V&ANS-konto:"), txtVANSkonto);
    al->addRow(QStringLiteral("Adgangskode:"), txtFTPPassword);
    fl->addWidget(PanAndenFtp);
    PanEmailAddress = navngiv(new QWidget, "PanEmailAddress");
    txtEmailAddress = navngiv(new QLineEdit, "txtEmailAddress");
    (new QFormLayout(PanEmailAddress))->addRow(QStringLiteral("E-mail-adresse:"), txtEmailAddress);
    fl->addWidget(PanEmailAddress);
    PanManualInfo =
        navngiv(new QLabel(QStringLiteral("Filen gemmes på den valgte placering, hvorfra den kan hentes "
                                          "og videreformidles til eksempelvis din NemHandelsklient.")),
                "PanManualInfo");
    static_cast<QLabel*>(PanManualInfo)->setWordWrap(true);
    fl->addWidget(PanManualInfo);
    panTimeout = navngiv(new QWidget, "panTimeout");
    updFtpTimeout = opNed("updFtpTimeout");
    (new QFormLayout(panTimeout))->addRow(QStringLiteral("FTP timeout, sekunder:"), updFtpTimeout);
    fl->addWidget(panTimeout);
    l->addWidget(fors);
    l->addStretch();

    connect(cmbVANS, &QComboBox::currentIndexChanged, this, [this] {
        OpdaterForsendelsesformer();
        VisForsendelsesfelter();
        VisTimeoutFelt();
    });
    connect(cmbSendeMaade, &QComboBox::currentIndexChanged, this, [this] {
        VisForsendelsesfelter();
        VisTimeoutFelt();
    });

    bind("VANS", cmbVANS);
    cmbVANS->setProperty("tekstVaerdi", true);
    bind("SendeMaade", cmbSendeMaade);
    bind("VANSkonto", txtVANSkonto);
    bind("FTPServer", txtFTPServer);
    bind("FTPPort", txtFTPPort);
    bind("VANSEmailAddress", txtEmailAddress);
    bind("FTPTimeout", updFtpTimeout);
    return side;
}

QWidget* TfrmIndstil::fanebladEmail() {
    auto* side = navngiv(new QWidget, "tabEmail");
    auto* l = new QVBoxLayout(side);
    auto* g = new QGroupBox(QStringLiteral("E-mail afsendelse"));
    chkAutoEmail = afkryds("chkAutoEmail", QStringLiteral("Send e-mail direkte uden at vise kladde."));
    (new QVBoxLayout(g))->addWidget(chkAutoEmail);
    l->addWidget(g);
    l->addStretch();
    bind("AutoEmail", chkAutoEmail);
    return side;
}

QWidget* TfrmIndstil::fanebladBilag() {
    auto* side = navngiv(new QWidget, "tabBilag");
    auto* l = new QVBoxLayout(side);
    chkWarnVarer = afkryds("chkWarnVarer", QStringLiteral("Advarsel hvis ikke antal/varenummer er angivet."));
    chkWarnBooking = afkryds("chkWarnBooking", QStringLiteral("Spørg altid inden bogføringen gennemføres."));
    chkWarnDebitorBalance = afkryds("chkWarnDebitorBalance", QStringLiteral("Advarsel om debitorsaldo."));
    chkWarnStock = afkryds("chkWarnStock", QStringLiteral("Advarsel hvis mængde er større end lager."));
    for (QCheckBox* c : {chkWarnVarer, chkWarnBooking, chkWarnDebitorBalance, chkWarnStock})
        l->addWidget(c);
    l->addStretch();
    bind("WarnVarer", chkWarnVarer);
    bind("WarnBooking", chkWarnBooking);
    bind("WarnDebitorBalance", chkWarnDebitorBalance);
    bind("WarnStock", chkWarnStock);
    return side;
}

QWidget* TfrmIndstil::fanebladRykker() {
    auto* side = navngiv(new QWidget, "tabRykkerstyring");
    auto* l = new QFormLayout(side);
    struct R {
        QSpinBox** felt;
        const char* navn;
        const char* tekst;
        const char* efter;
        const char* noegle;
    };
    const R raekker[] = {
        {&updRykkerDage, "updRykkerDage", "&Betalingsfrist på rykkere:", "dage fra dags dato", "RykkerDage"},
        {&updPaamin, "updPaamin", "&Påmindelse:", "dage efter forfaldsdato", "PaaminDage"},
        {&updRyk1, "updRyk1", "1. &rykker:", "dage efter påmindelse", "Ryk1Dage"},
        {&updRyk2, "updRyk2", "2. ry&kker:", "dage efter 1. rykker", "Ryk2Dage"},
        {&updInkasso, "updInkasso", "&Inkasso:", "dage efter 2. rykker", "InkassoDage"},
    };
    for (const R& r : raekker) {
        *r.felt = opNed(r.navn);
        l->addRow(QString::fromUtf8(r.tekst), raekke({*r.felt, new QLabel(QString::fromUtf8(r.efter))}));
        bind(r.noegle, *r.felt);
    }
    chkReminderOriginalPDF =
        afkryds("chkReminderOriginalPDF",
                QStringLiteral("Vedlæg den originale PDF-faktura ved e-mail af PDF-rykker"));
    l->addRow(chkReminderOriginalPDF);
    bind("ReminderOriginalPDF", chkReminderOriginalPDF);
    return side;
}

// ---- Values ------------------------------------------------------------------------------------

int TfrmIndstil::HentKladdelayout() const {
    if (optDrift->isChecked()) return 1;
    if (optDebetKredit->isChecked()) return 2;
    return 0;
}

int TfrmIndstil::DatabladFelt(int n) const {
    if (n < 1 || n > 6) return -1;
    return kvist::DatabladFelt(cmbKarFelter[n - 1]->currentIndex());
}

IndstillingsVaerdier TfrmIndstil::vaerdierFraKontroller() const {
    IndstillingsVaerdier v;
    v[QStringLiteral("Kladdelayout")] = QString::number(HentKladdelayout());
    for (const auto& [noegle, w] : m_bindinger) {
        if (auto* c = qobject_cast<QCheckBox*>(w))
            v[noegle] = c->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
        else if (auto* s = qobject_cast<QSpinBox*>(w))
            v[noegle] = QString::number(s->value());
        else if (auto* cb = qobject_cast<QComboBox*>(w))
            v[noegle] = cb->property("tekstVaerdi").toBool() ? cb->currentText()
                                                             : QString::number(cb->currentIndex());
        else if (auto* e = qobject_cast<QLineEdit*>(w))
            v[noegle] = e->text();
    }
    const std::pair<const char*, int> indeks[] = {{"BilagSortIndex", BilagSortIndex},
                                                  {"KartotekSortIndex", KartotekSortIndex},
                                                  {"VarekartotekSortIndex", VarekartotekSortIndex},
                                                  {"SagSortIndex", SagSortIndex},
                                                  {"AktivitetSortIndex", AktivitetSortIndex}};
    for (const auto& [n, i] : indeks)
        v[QString::fromLatin1(n)] = QString::number(i);
    const std::pair<const char*, bool> retning[] = {{"BilagSortDirection", BilagSortDirection},
                                                    {"KartotekSortDirection", KartotekSortDirection},
                                                    {"VarekartotekSortDirection", VarekartotekSortDirection},
                                                    {"SagSortDirection", SagSortDirection},
                                                    {"AktivitetSortDirection", AktivitetSortDirection}};
    for (const auto& [n, b] : retning)
        v[QString::fromLatin1(n)] = b ? QStringLiteral("1") : QStringLiteral("0");
    return v;
}

void TfrmIndstil::visVaerdier(const IndstillingsVaerdier& v) {
    const int maade = v.value(QStringLiteral("Kladdelayout")).toInt();
    grpKladdelayout->setExclusive(false);
    optAfstem->setChecked(maade == 0);
    optDrift->setChecked(maade == 1);
    optDebetKredit->setChecked(maade == 2);
    grpKladdelayout->setExclusive(true);
    for (const auto& [noegle, w] : m_bindinger) {
        if (!v.contains(noegle) || noegle == QLatin1String("VANS") || noegle == QLatin1String("SendeMaade"))
            continue;
        if (noegle.startsWith(QLatin1String("Std_"))) continue; // chosen by VaelgStandardDesigns
        const QString t = v.value(noegle);
        if (auto* c = qobject_cast<QCheckBox*>(w))
            c->setChecked(t != QLatin1String("0"));
        else if (auto* s = qobject_cast<QSpinBox*>(w))
            s->setValue(static_cast<int>(std::clamp<qint64>(t.toLongLong(), s->minimum(), s->maximum())));
        else if (auto* cb = qobject_cast<QComboBox*>(w))
            saetCombo(cb, t.toLongLong());
        else if (auto* e = qobject_cast<QLineEdit*>(w))
            e->setText(t);
    }
    // The two hour lists: set the start after the end so the range rule does not move the end.
    saetCombo(cmbTilKl, v.value(QStringLiteral("KalTilKl")).toLongLong());
    saetCombo(cmbFraKl, v.value(QStringLiteral("KalFraKl")).toLongLong());
    chkAlarmVisDag->setEnabled(cmbAlarm->currentIndex() > 0);
    updBUDage->setEnabled(!chkAutoBU->isChecked());
    lblBUDage->setEnabled(!chkAutoBU->isChecked());
}

void TfrmIndstil::IndlaesIndstillinger() {
    IndstillingsVaerdier v = LaesIndstillinger(regIni(), katalog());
    visVaerdier(v);
    // The data-folder edit shows the folder in use, not the stored text.
    txtDataMappe->setText(globals().DataMappe);
    // The provider: its name, or (older form) its item index.
    {
        const QSignalBlocker blok(cmbVANS);
        cmbVANS->setCurrentIndex(
            VansIndeks(regIni().readString(kSektion, QStringLiteral("VANS"), VansUdbydere().last())));
    }
    OpdaterForsendelsesformer();
    saetCombo(cmbSendeMaade, regIni().readInteger(kSektion, QStringLiteral("SendeMaade"), 0));
    if (cmbSendeMaade->currentIndex() < 0) cmbSendeMaade->setCurrentIndex(0);
    VisTimeoutFelt();

    // The FTP password: from the keyring; a password an older version left in the settings file
    // is moved into the keyring and removed from the file.
    const QString navn = QString::fromLatin1(FtpAdgangskodeNavn);
    if (regIni().valueExists(kSektion, navn)) {
        const QString gammel = regIni().readString(kSektion, navn, QString());
        if (m_lager->Gem(navn, gammel)) {
            regIni().deleteValue(kSektion, navn);
            regIni().sync();
        } else {
            m_sessionsKode = gammel;
        }
    }
    const std::optional<QString> kode = m_lager->Hent(navn);
    m_noeglringSvarer = kode.has_value();
    txtFTPPassword->setText(kode ? *kode : m_sessionsKode);

    const QString basis = regIni().readString(kSektion, QStringLiteral("Basisvaluta"), QStringLiteral("DKK"));
    if (cmbBasisValuta->findText(basis) < 0) cmbBasisValuta->addItem(basis);
    cmbBasisValuta->model()->sort(0);
    cmbBasisValuta->setCurrentText(basis);

    IndlaesSortering();
    VisForsendelsesfelter();
    VisTimeoutFelt();
    UdfyldFakturafeltlister();
    VaelgStandardDesigns();
}

void TfrmIndstil::GemIndstillinger() {
    const std::vector<Indstilling> k = katalog();
    // The controls of what the open set overrides show the set's choices: they are not the
    // program's and are not written.
    const RegnskabsEgenskaber& e = egenskaber();
    const bool aaben = !e.Sti.isEmpty();
    QStringList udelad;
    static const QRegularExpression brugerfeltNoegle(QStringLiteral("^(Ex|FakEx|KarFelt)\\d$"));
    for (const Indstilling& ind : k) {
        const QString& n = ind.noegle;
        const bool brugerfelt = brugerfeltNoegle.match(n).hasMatch();
        if ((aaben && e.OverrideBrugerfelter && brugerfelt) ||
            (aaben && e.OverrideDesign && n.startsWith(QLatin1String("Std_"))))
            udelad << n;
    }
    SkrivIndstillinger(regIni(), k, vaerdierFraKontroller(), udelad);
    // The FTP password goes to the keyring, never to the settings file.
    const QString navn = QString::fromLatin1(FtpAdgangskodeNavn);
    const QString kode = txtFTPPassword->text();
    const bool gemt = kode.isEmpty() ? m_lager->Slet(navn) : m_lager->Gem(navn, kode);
    m_sessionsKode = kode;
    if (!gemt && !kode.isEmpty())
        VisBesked(NoeglringSvarerIkkeTekst(), txt::Information(), MB_ICONINFORMATION);
    regIni().deleteValue(kSektion, navn);
    regIni().sync();
}

QString TfrmIndstil::FtpAdgangskode() const {
    return txtFTPPassword->text();
}

void TfrmIndstil::IndlaesSortering() {
    TRegIni& r = regIni();
    BilagSortIndex = static_cast<int>(r.readInteger(kSektion, QStringLiteral("BilagSortIndex"), 0));
    KartotekSortIndex = static_cast<int>(r.readInteger(kSektion, QStringLiteral("KartotekSortIndex"), 0));
    VarekartotekSortIndex =
        static_cast<int>(r.readInteger(kSektion, QStringLiteral("VarekartotekSortIndex"), 0));
    SagSortIndex = static_cast<int>(r.readInteger(kSektion, QStringLiteral("SagSortIndex"), 0));
    AktivitetSortIndex = static_cast<int>(r.readInteger(kSektion, QStringLiteral("AktivitetSortIndex"), 0));
    BilagSortDirection = r.readBool(kSektion, QStringLiteral("BilagSortDirection"), false);
    KartotekSortDirection = r.readBool(kSektion, QStringLiteral("KartotekSortDirection"), false);
    VarekartotekSortDirection = r.readBool(kSektion, QStringLiteral("VarekartotekSortDirection"), false);
    SagSortDirection = r.readBool(kSektion, QStringLiteral("SagSortDirection"), false);
    AktivitetSortDirection = r.readBool(kSektion, QStringLiteral("AktivitetSortDirection"), false);
}

void TfrmIndstil::GemSortering() {
    TRegIni& r = regIni();
    r.writeInteger(kSektion, QStringLiteral("BilagSortIndex"), BilagSortIndex);
    r.writeInteger(kSektion, QStringLiteral("KartotekSortIndex"), KartotekSortIndex);
    r.writeInteger(kSektion, QStringLiteral("VarekartotekSortIndex"), VarekartotekSortIndex);
    r.writeInteger(kSektion, QStringLiteral("SagSortIndex"), SagSortIndex);
    r.writeInteger(kSektion, QStringLiteral("AktivitetSortIndex"), AktivitetSortIndex);
    r.writeBool(kSektion, QStringLiteral("BilagSortDirection"), BilagSortDirection);
    r.writeBool(kSektion, QStringLiteral("KartotekSortDirection"), KartotekSortDirection);
    r.writeBool(kSektion, QStringLiteral("VarekartotekSortDirection"), VarekartotekSortDirection);
    r.writeBool(kSektion, QStringLiteral("SagSortDirection"), SagSortDirection);
    r.writeBool(kSektion, QStringLiteral("AktivitetSortDirection"), AktivitetSortDirection);
    r.sync();
}

void TfrmIndstil::UdfyldDesignlister() {
    const QStringList navne = DesignNavne(globals().FormularMappe);
    for (QComboBox* c : cmbDesign) {
        const QSignalBlocker blok(c);
        c->clear();
        c->addItems(navne);
    }
    VaelgStandardDesigns();
}

void TfrmIndstil::VaelgStandardDesigns() {
    const IndstillingsVaerdier v = LaesIndstillinger(regIni(), katalog());
    const std::vector<Indstilling> k = katalog();
    for (QComboBox* c : cmbDesign) {
        for (const auto& [noegle, w] : m_bindinger) {
            if (w != c) continue;
            int i = c->findText(v.value(noegle), Qt::MatchExactly);
            if (i < 0)
                for (const Indstilling& ind : k)
                    if (ind.noegle == noegle) i = c->findText(ind.standard, Qt::MatchExactly);
            c->setCurrentIndex(i);
        }
    }
}

void TfrmIndstil::UdfyldFakturafeltlister() {
    QStringList poster{QStringLiteral("Intet")};
    for (int n = 1; n <= 6; ++n) {
        const QString navn = txtFakEx[n - 1]->text();
        poster << (navn.isEmpty() ? QStringLiteral("Faktura Brugerfelt %1").arg(n) : navn);
    }
    for (QComboBox* c : {cmbRekv, cmbDeresRef, cmbCVR, cmbEAN, cmbInternKonto}) {
        c->clear();
        c->addItems(poster);
    }
    indlaesFeltmapning();
}

void TfrmIndstil::indlaesFeltmapning() {
    const std::pair<QComboBox*, const char*> m[] = {{cmbRekv, "MapRekv"},
                                                    {cmbDeresRef, "MapDeresRef"},
                                                    {cmbCVR, "MapCVR"},
                                                    {cmbEAN, "MapEAN"},
                                                    {cmbInternKonto, "MapInternKonto"}};
    const IndstillingsVaerdier v = LaesIndstillinger(regIni(), katalog());
    for (const auto& [c, noegle] : m)
        saetCombo(c, v.value(QString::fromLatin1(noegle)).toLongLong());
}

void TfrmIndstil::OpdaterForsendelsesformer() {
    const QSignalBlocker blok(cmbSendeMaade);
    const QString anden = VansUdbydere()[2];
    for (const QString& f : {txt::EMail(), QStringLiteral("FTP")})
        if (cmbSendeMaade->findText(f) < 0) cmbSendeMaade->addItem(f);
    const int manuelt = cmbSendeMaade->findText(QStringLiteral("Manuelt"));
    if (cmbVANS->currentText() == anden) {
        if (manuelt < 0) cmbSendeMaade->addItem(QStringLiteral("Manuelt"));
    } else if (manuelt >= 0) {
        cmbSendeMaade->removeItem(manuelt);
    }
    if (cmbSendeMaade->currentIndex() < 0) cmbSendeMaade->setCurrentIndex(0);
}

void TfrmIndstil::VisForsendelsesfelter() {
    const QString udbyder = cmbVANS->currentText();
    const QString maade = cmbSendeMaade->currentText();
    const bool anden = udbyder == QLatin1String("Anden");
    const bool xomilo = udbyder == QLatin1String("Xomilo");
    lblSendeMaade->setVisible(anden || xomilo);
    cmbSendeMaade->setVisible(anden || xomilo);
    PanAndenFtp->setVisible(anden && maade == QLatin1String("FTP"));
    PanEmailAddress->setVisible(anden && maade == QLatin1String("E-mail"));
    PanManualInfo->setVisible((anden && maade == QLatin1String("Manuelt")) ||
                              udbyder == QLatin1String("Norvane NemHandel"));
}

void TfrmIndstil::VisTimeoutFelt() {
    const QString udbyder = cmbVANS->currentText();
    panTimeout->setVisible(udbyder == QLatin1String("Digital Cab") ||
                           (cmbSendeMaade->currentText() == QLatin1String("FTP") &&
                            (udbyder == QLatin1String("Anden") || udbyder == QLatin1String("Xomilo"))));
}

// ---- The open set's own choices ----------------------------------------------------------------

void TfrmIndstil::OverstyrDesigns() {
    const RegnskabsEgenskaber& e = egenskaber();
    if (e.Sti.isEmpty() || !e.OverrideDesign) return;
    const std::vector<Indstilling> k = katalog();
    const QStringList& setNoegler = StdDesignNoegler();
    for (const auto& [noegle, w] : m_bindinger) {
        auto* c = qobject_cast<QComboBox*>(w);
        if (!c || !noegle.startsWith(QLatin1String("Std_"))) continue;
        // The set spells one key in another letter case ("Std_Koebsordre").
        qsizetype j = -1;
        for (qsizetype n = 0; n < setNoegler.size() && j < 0; ++n)
            if (setNoegler[n].compare(noegle, Qt::CaseInsensitive) == 0) j = n;
        if (j < 0) continue;
        // A design the set names that is not among the layouts gives the kind's standard design.
        int i = c->findText(e.StdDesign[static_cast<size_t>(j)], Qt::MatchExactly);
        if (i < 0)
            for (const Indstilling& ind : k)
                if (ind.noegle == noegle) i = c->findText(ind.standard, Qt::MatchExactly);
        c->setCurrentIndex(i);
    }
}

void TfrmIndstil::OverstyrBrugerfelter() {
    const RegnskabsEgenskaber& e = egenskaber();
    if (e.Sti.isEmpty() || !e.OverrideBrugerfelter) return;
    for (int i = 0; i < 4; ++i)
        txtEx[i]->setText(e.Ex[static_cast<size_t>(i)]);
    for (int i = 0; i < 6; ++i) {
        txtFakEx[i]->setText(e.FakEx[static_cast<size_t>(i)]);
        const int valg = e.KarFelter[static_cast<size_t>(i)];
        cmbKarFelter[i]->setCurrentIndex(valg >= 0 && valg < cmbKarFelter[i]->count() ? valg : 0);
    }
    // The e-invoice field lists name the document fields.
    UdfyldFakturafeltlister();
}

void TfrmIndstil::SaetOverstyredeGrupperAktive() {
    const RegnskabsEgenskaber& e = egenskaber();
    const bool aaben = !e.Sti.isEmpty();
    grpKartotek->setEnabled(!(aaben && e.OverrideBrugerfelter));
    grpBilag->setEnabled(!(aaben && e.OverrideBrugerfelter));
    grpStandarddesign->setEnabled(!(aaben && e.OverrideDesign));
}

void TfrmIndstil::OvertagRegnskabetsValg() {
    IndlaesIndstillinger();
    OverstyrDesigns();
    OverstyrBrugerfelter();
    SaetOverstyredeGrupperAktive();
}

// ---- Data folder -------------------------------------------------------------------------------

namespace {

QString flytTekst(const QString& mappe) {
    return QStringLiteral("Du har valgt at %1's data skal flyttes til mappen %2.")
        .arg(txt::Produktnavn(), mappe);
}

} // namespace

void TfrmIndstil::vaelgDatamappe() {
    const QString valgt = QFileDialog::getExistingDirectory(this, QString(), txtDataMappe->text());
    if (valgt.isEmpty()) return;
    if (valgt.contains(QLatin1String("\\\\")) || valgt.startsWith(QLatin1String("//"))) {
        const int svar =
            VisBesked(QStringLiteral("Den valgte mappe %1 er en netværksmappe. Du bør lægge data lokalt på "
                                     "den PC, hvor %2 er installeret.\r\rØnsker du at afbryde?")
                          .arg(valgt, txt::Produktnavn()),
                      txt::Advarsel(), MB_YESNO | MB_ICONWARNING);
        if (svar != IDNO) return;
    }
    if (!MappeErTom(valgt) && chkFlytData->isChecked()) {
        VisBesked(flytTekst(valgt) + txt::DenValgteMappeErIkkeTom(), txt::Information(),
                  MB_OK | MB_ICONINFORMATION);
        return;
    }
    txtDataMappe->setText(AddBackslash(valgt));
}

// ---- Show and close ----------------------------------------------------------------------------

void TfrmIndstil::visFoersteGang(bool kunLayout) {
    KunKladdelayout = kunLayout;
    QWidget* kladde = findChild<QWidget*>(QStringLiteral("tabKassekladde"));
    for (int i = 0; i < pagIndstil->count(); ++i)
        pagIndstil->setTabVisible(i, !kunLayout || pagIndstil->widget(i) == kladde);
    chkTjekUdskriv->setVisible(!kunLayout);
    chkMomsKol->setVisible(!kunLayout);
    grpDataudfyldelse->setVisible(!kunLayout);
    lblLayout->setVisible(kunLayout);
    if (kunLayout) {
        pagIndstil->setCurrentWidget(kladde);
        lblLayout->setText(QStringLiteral(
            "Du kan vælge mellem forskellige kolonneopsætninger i kassekladden:\r\n\r\nHvis bogføring er nyt "
            "for dig, "
            "vil du nok finde den første opsætning mest intuitiv.\r\n\r\nEr du vant til at arbejde med "
            "bogføringssystemer og debet og kredit, skal du vælge den anden eller tredje opsætning."));
    }
}

TIndstilAendringer TfrmIndstil::Vis(bool foersteGang) {
    SprogAendret = false;
    NyDatamappeGenstart = false;
    m_aendringer = TIndstilAendringer{};
    visFoersteGang(foersteGang);
    UdfyldDesignlister();
    IndlaesIndstillinger();
    OverstyrDesigns();
    OverstyrBrugerfelter();
    SaetOverstyredeGrupperAktive();
    pagIndstil->setFocus();
    exec();
    visFoersteGang(false);
    return m_aendringer;
}

bool TfrmIndstil::tjekOgLuk() {
    // 1. The base currency.
    const QString basis = cmbBasisValuta->currentText().trimmed();
    const QString fejl = TjekBasisvaluta(basis);
    if (!fejl.isEmpty()) {
        VisBesked(fejl, QStringLiteral("Basisvaluta"), MB_OK | MB_ICONINFORMATION);
        pagIndstil->setCurrentWidget(findChild<QWidget*>(QStringLiteral("tabValuta")));
        cmbBasisValuta->setFocus();
        return false;
    }
    // 2. The data folder. Nothing is written before every question is answered.
    const QString iBrug = globals().DataMappe;
    const QString ny = txtDataMappe->text();
    bool flyt = false;
    if (ny != iBrug) {
        if (!chkFlytData->isChecked()) {
            const int svar = VisBesked(
                QStringLiteral(
                    "Du har angivet en ny placering for %1s data. Programmet skal derfor genstartes og "
                    "vil blive lukket nu.\r%2")
                    .arg(txt::Produktnavn(), txt::OenskerDuAtFortsaette()),
                QStringLiteral("Ny dataplacering"), MB_YESNO | MB_ICONWARNING);
            if (svar != IDYES) return false;
            NyDatamappeGenstart = true;
        } else if (!MappeErTom(ny)) {
            VisBesked(flytTekst(ny) + txt::DenValgteMappeErIkkeTom(), txt::Information(),
                      MB_OK | MB_ICONINFORMATION);
            txtDataMappe->setText(iBrug);
        } else {
            const int svar =
                VisBesked(flytTekst(ny) + QStringLiteral(" Bemærk, at denne operation kan tage et stykke "
                                                         "tid.\r\rØnsker du at fortsætte?"),
                          QStringLiteral("Flyt data"), MB_YESNO | MB_ICONQUESTION);
            if (svar == IDYES)
                flyt = true;
            else
                txtDataMappe->setText(iBrug);
        }
    }
    // 3. A changed base currency is confirmed and written at once.
    const QString gemtBasis =
        regIni().readString(kSektion, QStringLiteral("Basisvaluta"), QStringLiteral("DKK"));
    if (gemtBasis != basis) {
        const int svar = VisBesked(
            QStringLiteral(
                "Du er ved at ændre basisvalutaen i %1 fra %2 til %3.\rDu må ikke ændre basisvaluta, hvis du "
                "har påbegyndt et regnskab i en anden valuta. Læs mere i hjælpefilen.\rØnsker du at ændre "
                "basisvaluta?")
                .arg(txt::Produktnavn(), gemtBasis, basis),
            QStringLiteral("Ny basisvaluta"), MB_YESNO | MB_ICONWARNING);
        if (svar == IDYES)
            regIni().writeString(kSektion, QStringLiteral("Basisvaluta"), basis);
        else
            cmbBasisValuta->setCurrentText(gemtBasis);
    }
    // 4. Moving the data: the new folder is kept only after a complete move.
    if (flyt) {
        const DataflytResultat r = FlytDatamappeHelt(iBrug, ny);
        if (r.ok) {
            m_aendringer.datamappeFlyttet = true;
            m_aendringer.gammelDatamappe = iBrug;
            m_aendringer.nyDatamappe = globals().DataMappe;
            txtDataMappe->setText(globals().DataMappe);
            VisBesked(
                QStringLiteral("%1 har flyttet %2 regnskaber samt %3 mapper med brugerdata til mappen %4.")
                    .arg(txt::Produktnavn())
                    .arg(r.regnskaber)
                    .arg(r.andre)
                    .arg(ny),
                txt::Information(), MB_OK | MB_ICONINFORMATION);
        } else {
            txtDataMappe->setText(iBrug);
            VisBesked(r.fejl, txt::Fejl(), MB_OK | MB_ICONERROR);
        }
    }
    return true;
}

void TfrmIndstil::done(int resultat) {
    if (resultat != QDialog::Accepted) {
        // Cancel: the controls show the stored settings again, with the open set's own choices
        // where it overrides them; nothing is written.
        IndlaesIndstillinger();
        OverstyrDesigns();
        OverstyrBrugerfelter();
        QDialog::done(resultat);
        return;
    }
    if (!tjekOgLuk()) return;

    const IndstillingsVaerdier gemt = LaesIndstillinger(regIni(), katalog());
    const auto gemtTal = [&](const char* n) { return gemt.value(QString::fromLatin1(n)).toInt(); };
    TIndstilAendringer& a = m_aendringer;
    a.ok = true;
    a.gammelKladdelayout = gemtTal("Kladdelayout");
    a.nyKladdelayout = HentKladdelayout();
    a.kladdelayoutAendret = a.gammelKladdelayout != a.nyKladdelayout;
    a.farveskema = cmbFarveskema->currentIndex();
    a.farveskemaAendret = gemtTal("Farveskema") != a.farveskema;
    a.autoStdTeksterAendret = (gemtTal("AutoStdTekster") != 0) != chkAutoStdTekster->isChecked();
    a.kalFraKl = cmbFraKl->currentIndex();
    a.kalTilKl = cmbTilKl->currentIndex();
    a.kalenderTimerAendret = gemtTal("KalFraKl") != a.kalFraKl || gemtTal("KalTilKl") != a.kalTilKl;
    a.gammelAlarmStart = gemtTal("AlarmStart");
    a.nyAlarmStart = cmbAlarm->currentIndex();
    a.alarmStartAendret = a.gammelAlarmStart != a.nyAlarmStart;
    a.nyDatamappeGenstart = NyDatamappeGenstart;

    GemIndstillinger();
    QDialog::done(resultat);

    if (a.autoStdTeksterAendret) emit autoStdTeksterAendret(chkAutoStdTekster->isChecked());
    if (a.kladdelayoutAendret) emit kladdelayoutAendret(a.gammelKladdelayout, a.nyKladdelayout);
    if (a.farveskemaAendret) emit farveskemaAendret(a.farveskema);
    if (a.datamappeFlyttet) emit datamappeFlyttet(a.gammelDatamappe, a.nyDatamappe);
    if (a.nyDatamappeGenstart) emit genstartKraevet();
}

namespace {
QPointer<TfrmIndstil>& indstilDialog() {
    static QPointer<TfrmIndstil> dialog;
    return dialog;
}
} // namespace

TfrmIndstil& frmIndstil(QWidget* parent) {
    QPointer<TfrmIndstil>& dialog = indstilDialog();
    if (!dialog) dialog = new TfrmIndstil(parent);
    return *dialog;
}

TfrmIndstil* frmIndstilHvisOprettet() {
    return indstilDialog().data();
}

bool VisIndstillinger(QWidget* parent, bool foersteGang, TIndstilAendringer* aendringer) {
    const TIndstilAendringer a = frmIndstil(parent).Vis(foersteGang);
    if (aendringer) *aendringer = a;
    return a.ok;
}

} // namespace kvist

#include "shell/forms/frm_indstil.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "exchange/mail_texts.h"
#include "foundation/paths.h"
#include "foundation/tables.h"
#include "foundation/userdata.h"
#include "foundation/texts.h"
#include "layouts/forms/frm_tekster.h"
#include "layouts/label_texts.h"
#include "layouts/layouts_texts.h"
#include "platform/gui/keyring_store.h"
#include "platform/gui/naming.h"
#include "platform/gui/message_boxes.h"
#include "platform/gui/whole_scroll_area.h"
#include "platform/gui/window_place.h"
#include "platform/reg_ini.h"
#include "sets/set_properties.h"
#include "shell/forms/edocument_passwords.h"
#include "shell/forms/frm_indstil_bilag.h"
#include "shell/forms/frm_indstil_brugerfelter.h"
#include "shell/forms/frm_indstil_data.h"
#include "shell/forms/frm_indstil_efaktura.h"
#include "shell/forms/frm_indstil_email.h"
#include "shell/forms/frm_indstil_generelt.h"
#include "shell/forms/frm_indstil_kalender.h"
#include "shell/forms/frm_indstil_kassekladde.h"
#include "shell/forms/frm_indstil_rykker.h"
#include "shell/forms/frm_indstil_udskriv.h"
#include "shell/forms/frm_indstil_valuta.h"
#include "shell/forms/frm_indstil_varer.h"
#include "shell/shell_texts.h"

namespace kvist {

namespace {

const QString kSektion = QString::fromLatin1(IndstillingSektion);

QString dokumentMappe() {
    return AddBackslash(QDir::homePath());
}

} // namespace

TfrmIndstil::TfrmIndstil(QWidget* parent, TAdgangskodeLager* lager) : QDialog(parent), m_lager(lager) {
    setObjectName(QStringLiteral("frmIndstil"));
    setWindowTitle(QStringLiteral("Indstillinger"));
    opbyg();
    UdfyldDesignlister();
    IndlaesIndstillinger();
    OverstyrDesigns();
    OverstyrBrugerfelter();
    SaetOverstyredeGrupperAktive();
}

TfrmIndstil::~TfrmIndstil() = default;

TAdgangskodeLager& TfrmIndstil::lager() const {
    // Without a store of its own, the one the e-invoice delivery and the mail sender read, so a
    // password kept only for the session is the one they use.
    return m_lager ? *m_lager : EBilagAdgangskodeLager();
}

TRegIni& TfrmIndstil::regIni() const {
    return RegIni();
}

std::vector<Indstilling> TfrmIndstil::katalog() const {
    return IndstillingsKatalog(globals().DataMappe, dokumentMappe());
}

void TfrmIndstil::opbyg() {
    auto* hoved = new QVBoxLayout(this);
    pagIndstil = navngiv(new QTabWidget, "pagIndstil");
    // The tabs scroll up and down on a screen too low for them, OK and Annuller stay below them.
    auto* rulle = navngiv(new THelRulleflade, "srlIndstil");
    rulle->setWidget(pagIndstil);
    hoved->addWidget(rulle, 1);
    const auto fane = [this](auto* f, const QString& tekst) {
        pagIndstil->addTab(f, tekst);
        m_faner.push_back(f);
        return f;
    };
    m_generelt = fane(new TfrmIndstilGenerelt(parentWidget()), QStringLiteral("Generelt"));
    m_kassekladde = fane(new TfrmIndstilKassekladde, QStringLiteral("Kassekladde"));
    m_data = fane(new TfrmIndstilData, QStringLiteral("Datahåndtering"));
    m_brugerfelter = fane(new TfrmIndstilBrugerfelter, QStringLiteral("Brugerfelter"));
    m_udskriv = fane(new TfrmIndstilUdskriv, QStringLiteral("Udskriv"));
    m_varer = fane(new TfrmIndstilVarer, QStringLiteral("Varer"));
    m_valuta = fane(new TfrmIndstilValuta, QStringLiteral("Valuta og sprog"));
    m_kalender = fane(new TfrmIndstilKalender, QStringLiteral("Kalender"));
    m_efaktura = fane(new TfrmIndstilEfaktura, QStringLiteral("Elektronisk fakturering"));
    m_email = fane(new TfrmIndstilEmail, QStringLiteral("E-mail"));
    m_bilag = fane(new TfrmIndstilBilag, QStringLiteral("Bilag"));
    m_rykker = fane(new TfrmIndstilRykker, QStringLiteral("Rykkerstyring"));
    pagIndstil->setCurrentIndex(0);
    connect(pagIndstil, &QTabWidget::currentChanged, this, [this](int i) {
        if (pagIndstil->widget(i) == m_efaktura) UdfyldFakturafeltlister();
    });

    auto* knapper = new QDialogButtonBox;
    btnOK = navngiv(knapper->addButton(txt::OKGenvej(), QDialogButtonBox::AcceptRole), "btnOK");
    btnAnnuller = navngiv(knapper->addButton(txt::Annuller(), QDialogButtonBox::RejectRole), "btnAnnuller");
    connect(knapper, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(knapper, &QDialogButtonBox::rejected, this, &QDialog::reject);
    hoved->addWidget(knapper);
    // Only a button already inside the dialog can be its default; before that the dialog would
    // make a choose button of some tab the default, hidden in the first-run mode, and Return would
    // do nothing.
    btnOK->setDefault(true);
}

// ---- Values ------------------------------------------------------------------------------------

int TfrmIndstil::HentKladdelayout() const {
    return m_kassekladde->HentKladdelayout();
}

int TfrmIndstil::DatabladFelt(int n) const {
    return m_brugerfelter->DatabladFelt(n);
}

IndstillingsVaerdier TfrmIndstil::vaerdierFraKontroller() const {
    IndstillingsVaerdier v;
    for (const TfrmIndstilFane* f : m_faner)
        f->Gem(v);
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

void TfrmIndstil::IndlaesIndstillinger() {
    IndstillingsVaerdier v = LaesIndstillinger(regIni(), katalog());
    for (TfrmIndstilFane* f : m_faner)
        f->Indlaes(v);
    // The data-folder edit shows the folder in use, not the stored text.
    m_data->SaetDatamappe(globals().DataMappe);
    m_efaktura->IndlaesForsendelse(
        regIni().readString(kSektion, QStringLiteral("VANS"), VansUdbydere().last()),
        regIni().readInteger(kSektion, QStringLiteral("SendeMaade"), 0));

    // The FTP password: from the keyring; a password an older version left in the settings file
    // is moved into the keyring and removed from the file.
    const QString navn = QString::fromLatin1(FtpAdgangskodeNavn);
    if (regIni().valueExists(kSektion, navn)) {
        const QString gammel = regIni().readString(kSektion, navn, QString());
        if (lager().Gem(navn, gammel)) {
            regIni().deleteValue(kSektion, navn);
            regIni().sync();
        }
    }
    // A store that could not keep a password still holds it for the session.
    m_ftpKodeIndlaest = lager().Hent(navn).value_or(QString());
    m_efaktura->SaetFtpAdgangskode(m_ftpKodeIndlaest);
    // The mail server's password lives in the keyring only.
    m_smtpKodeIndlaest = lager().Hent(QString::fromLatin1(SmtpAdgangskodeNavn)).value_or(QString());
    m_email->SaetSmtpAdgangskode(m_smtpKodeIndlaest);

    m_valuta->IndlaesBasisvaluta(
        regIni().readString(kSektion, QStringLiteral("Basisvaluta"), QStringLiteral("DKK")));
    // The e-mail bodies of the document languages, as their labels hold them.
    m_email->SaetSprog(m_valuta->Sprognavne());
    m_email->IndlaesTekster();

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
    const bool aaben = m_regnskab && !m_regnskab->Sti.isEmpty();
    const bool egneBrugerfelter = aaben && m_regnskab->OverrideBrugerfelter;
    const bool egneDesigns = aaben && m_regnskab->OverrideDesign;
    QStringList udelad;
    static const QRegularExpression brugerfeltNoegle(QStringLiteral("^(Ex|FakEx|KarFelt)\\d$"));
    for (const Indstilling& ind : k) {
        const QString& n = ind.noegle;
        const bool brugerfelt = brugerfeltNoegle.match(n).hasMatch();
        if ((egneBrugerfelter && brugerfelt) || (egneDesigns && n.startsWith(QLatin1String("Std_"))))
            udelad << n;
    }
    SkrivIndstillinger(regIni(), k, vaerdierFraKontroller(), udelad);
    // The passwords go to the keyring, never to the settings file. A keyring that does not answer
    // is told only when the password changed: the session holds one the keyring could not take,
    // and it is used.
    const auto gemKode = [this](const QString& navn, const QString& kode, const QString& indlaest,
                                const QString& fejltekst) {
        const bool gemt = kode.isEmpty() ? lager().Slet(navn) : lager().Gem(navn, kode);
        if (!gemt && !kode.isEmpty() && kode != indlaest)
            VisBesked(fejltekst, txt::Information(), MB_ICONINFORMATION);
    };
    const QString navn = QString::fromLatin1(FtpAdgangskodeNavn);
    gemKode(navn, m_efaktura->FtpAdgangskode(), m_ftpKodeIndlaest, NoeglringSvarerIkkeTekst());
    m_ftpKodeIndlaest = m_efaktura->FtpAdgangskode();
    regIni().deleteValue(kSektion, navn);
    gemKode(QString::fromLatin1(SmtpAdgangskodeNavn), m_email->SmtpAdgangskode(), m_smtpKodeIndlaest,
            txt::SmtpNoeglringSvarerIkke());
    m_smtpKodeIndlaest = m_email->SmtpAdgangskode();
    regIni().sync();
    if (!m_email->GemTekster())
        VisBesked(txt::EmailTeksterIkkeGemt().arg(QDir::toNativeSeparators(BrugerEtiketFil())), txt::Fejl(),
                  MB_OK | MB_ICONERROR);
}

QString TfrmIndstil::FtpAdgangskode() const {
    return m_efaktura->FtpAdgangskode();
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
    m_udskriv->UdfyldDesignlister(DesignNavne(globals().FormularMappe));
    VaelgStandardDesigns();
}

void TfrmIndstil::VaelgStandardDesigns() {
    m_udskriv->VaelgStandardDesigns(LaesIndstillinger(regIni(), katalog()), katalog());
}

void TfrmIndstil::UdfyldFakturafeltlister() {
    m_efaktura->UdfyldFeltlister(m_brugerfelter->Fakturafeltnavne(), LaesIndstillinger(regIni(), katalog()));
}

void TfrmIndstil::OpdaterForsendelsesformer() {
    m_efaktura->OpdaterForsendelsesformer();
}

void TfrmIndstil::VisForsendelsesfelter() {
    m_efaktura->VisForsendelsesfelter();
}

void TfrmIndstil::VisTimeoutFelt() {
    m_efaktura->VisTimeoutFelt();
}

// ---- The open set's own choices ----------------------------------------------------------------

void TfrmIndstil::OverstyrDesigns() {
    if (!m_regnskab) return;
    const RegnskabsEgenskaber& e = *m_regnskab;
    if (e.Sti.isEmpty() || !e.OverrideDesign) return;
    m_udskriv->Overstyr(e, katalog());
}

void TfrmIndstil::OverstyrBrugerfelter() {
    if (!m_regnskab) return;
    const RegnskabsEgenskaber& e = *m_regnskab;
    if (e.Sti.isEmpty() || !e.OverrideBrugerfelter) return;
    m_brugerfelter->Overstyr(e);
    // The e-invoice field lists name the document fields.
    UdfyldFakturafeltlister();
}

void TfrmIndstil::SaetOverstyredeGrupperAktive() {
    const bool aaben = m_regnskab && !m_regnskab->Sti.isEmpty();
    m_brugerfelter->SaetGrupperAktive(!(aaben && m_regnskab->OverrideBrugerfelter));
    m_udskriv->SaetGruppeAktiv(!(aaben && m_regnskab->OverrideDesign));
}

void TfrmIndstil::OvertagRegnskabetsValg() {
    IndlaesIndstillinger();
    OverstyrDesigns();
    OverstyrBrugerfelter();
    SaetOverstyredeGrupperAktive();
}

void TfrmIndstil::SaetAabentRegnskab(const RegnskabsEgenskaber* egenskaber) {
    m_regnskab = egenskaber;
    OvertagRegnskabetsValg();
}

// ---- Show and close ----------------------------------------------------------------------------

void TfrmIndstil::visFoersteGang(bool kunLayout) {
    KunKladdelayout = kunLayout;
    for (int i = 0; i < pagIndstil->count(); ++i)
        pagIndstil->setTabVisible(i, !kunLayout || pagIndstil->widget(i) == m_kassekladde);
    m_kassekladde->VisKunLayout(kunLayout);
    if (kunLayout) pagIndstil->setCurrentWidget(m_kassekladde);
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
    // The stored field labels of the first language must be complete: new standard labels are
    // added to the user's lists through the label editor's update.
    if (EtiketterSkalOpdateres()) {
        VisBesked(txt::NyeStandardetiketter(), txt::Information(), MB_OK | MB_ICONINFORMATION);
        VisFormularetiketter(true, this);
    }
    // As large as the tabs ask for, no larger than the screen, centred over the main window.
    GivSkaermstoerrelse(*this);
    PlacerOverEjer(*this);
    exec();
    visFoersteGang(false);
    return m_aendringer;
}

void TfrmIndstil::fokuser(IndstillingFelt felt) {
    if (felt == IndstillingFelt::Basisvaluta) {
        pagIndstil->setCurrentWidget(m_valuta);
        m_valuta->Felt()->setFocus();
    }
}

bool TfrmIndstil::tjekOgLuk() {
    const QString basis = m_valuta->Basisvaluta().trimmed();
    const QString iBrug = globals().DataMappe;
    const QString ny = m_data->Datamappe();
    const std::vector<IndstillingFejl> fejl = TjekIndstillinger({basis, iBrug, ny, m_data->FlytData()});
    // 1. A fault that keeps the dialog open: the first is shown and its field gets the focus.
    if (!fejl.empty() && fejl.front().holderAaben) {
        VisBesked(fejl.front().besked, fejl.front().titel, MB_OK | MB_ICONINFORMATION);
        fokuser(fejl.front().felt);
        return false;
    }
    // The e-mail bodies go to the label file, which must hold every character of them.
    if (!m_email->TeksterKanGemmes(AktivBeskedSvarer(), [this] { pagIndstil->setCurrentWidget(m_email); }))
        return false;
    // The currency table must be good before anything else is kept.
    if (!m_valuta->TjekKurser()) {
        pagIndstil->setCurrentWidget(m_valuta);
        return false;
    }
    // 2. The data folder. Nothing is written before every question is answered.
    const auto datamappeFejl = std::find_if(fejl.begin(), fejl.end(), [](const IndstillingFejl& f) {
        return f.felt == IndstillingFelt::Datamappe;
    });
    bool flyt = false;
    if (ny != iBrug) {
        if (!m_data->FlytData()) {
            const int svar = VisBesked(
                QStringLiteral(
                    "Du har angivet en ny placering for %1s data. Programmet skal derfor genstartes og "
                    "vil blive lukket nu.\r%2")
                    .arg(txt::Produktnavn(), txt::OenskerDuAtFortsaette()),
                QStringLiteral("Ny dataplacering"), MB_YESNO | MB_ICONWARNING);
            if (svar != IDYES) return false;
            NyDatamappeGenstart = true;
        } else if (datamappeFejl != fejl.end()) {
            // The folder is not empty: the folder in use is kept.
            VisBesked(datamappeFejl->besked, datamappeFejl->titel, MB_OK | MB_ICONINFORMATION);
            m_data->SaetDatamappe(iBrug);
        } else {
            const int svar =
                VisBesked(FlytDataTekst(ny) + QStringLiteral(" Bemærk, at denne operation kan tage et stykke "
                                                             "tid.\r\rØnsker du at fortsætte?"),
                          QStringLiteral("Flyt data"), MB_YESNO | MB_ICONQUESTION);
            if (svar == IDYES)
                flyt = true;
            else
                m_data->SaetDatamappe(iBrug);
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
            m_valuta->SaetBasisvaluta(gemtBasis);
    }
    // The currency table and changed language names.
    SprogAendret = m_valuta->SprogAendret();
    if (!m_valuta->GemValutaer() || !m_valuta->GemSprog()) {
        pagIndstil->setCurrentWidget(m_valuta);
        return false;
    }
    // 4. Moving the data: the new folder is kept only after a complete move.
    if (flyt) {
        // The new folder is stored as the data folder once every copy is whole and before the old
        // folder is emptied, so no start finds the setting naming an emptied folder.
        const DataflytResultat r = FlytDatamappeHelt(iBrug, ny, [this](const QString& nyMappe) {
            regIni().writeString(kSektion, QStringLiteral("Datamappe"), nyMappe);
            return regIni().sync();
        });
        if (r.ok) {
            m_aendringer.datamappeFlyttet = true;
            m_aendringer.gammelDatamappe = iBrug;
            m_aendringer.nyDatamappe = globals().DataMappe;
            m_data->SaetDatamappe(globals().DataMappe);
            VisBesked(
                QStringLiteral("%1 har flyttet %2 regnskaber samt %3 mapper med brugerdata til mappen %4.")
                    .arg(txt::Produktnavn())
                    .arg(r.regnskaber)
                    .arg(r.andre)
                    .arg(ny),
                txt::Information(), MB_OK | MB_ICONINFORMATION);
        } else {
            m_data->SaetDatamappe(iBrug);
            VisBesked(r.fejl, QStringLiteral("Fejl"), MB_OK | MB_ICONERROR);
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
        m_valuta->IndlaesValutaer();
        m_valuta->IndlaesSprog();
        QDialog::done(resultat);
        return;
    }
    if (!tjekOgLuk()) return;

    const IndstillingsVaerdier gemt = LaesIndstillinger(regIni(), katalog());
    const IndstillingsVaerdier nye = vaerdierFraKontroller();
    const auto gemtTal = [&](const char* n) { return gemt.value(QString::fromLatin1(n)).toInt(); };
    const auto nytTal = [&](const char* n) { return nye.value(QString::fromLatin1(n)).toInt(); };
    TIndstilAendringer& a = m_aendringer;
    a.ok = true;
    a.gammelKladdelayout = gemtTal("Kladdelayout");
    a.nyKladdelayout = HentKladdelayout();
    a.kladdelayoutAendret = a.gammelKladdelayout != a.nyKladdelayout;
    a.farveskema = nytTal("Farveskema");
    a.farveskemaAendret = gemtTal("Farveskema") != a.farveskema;
    const bool autoStdTekster = nytTal("AutoStdTekster") != 0;
    a.autoStdTeksterAendret = (gemtTal("AutoStdTekster") != 0) != autoStdTekster;
    a.kalFraKl = nytTal("KalFraKl");
    a.kalTilKl = nytTal("KalTilKl");
    a.kalenderTimerAendret = gemtTal("KalFraKl") != a.kalFraKl || gemtTal("KalTilKl") != a.kalTilKl;
    a.gammelAlarmStart = gemtTal("AlarmStart");
    a.nyAlarmStart = nytTal("AlarmStart");
    a.alarmStartAendret = a.gammelAlarmStart != a.nyAlarmStart;
    a.nyDatamappeGenstart = NyDatamappeGenstart;

    GemIndstillinger();
    QDialog::done(resultat);

    if (a.autoStdTeksterAendret) emit autoStdTeksterAendret(autoStdTekster);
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

namespace kvist {

void TfrmIndstil::ValutaerAendret() {
    if (m_valuta) m_valuta->IndlaesValutaer();
}

} // namespace kvist

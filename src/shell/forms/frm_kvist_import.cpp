// The main window's import launchers: the import dialog for journal lines, the chart of accounts,
// cards, items and orders over the open set, and what the window does after it.
#include "shell/forms/frm_kvist.h"

#include <QAction>

#include "cards_items/card_file.h"
#include "cards_items/card_groups.h"
#include "cards_items/forms/card_page.h"
#include "cards_items/forms/frm_kortvalg.h"
#include "cards_items/forms/item_page.h"
#include "cards_items/item_records.h"
#include "cards_items/forms/frm_grupper.h"
#include "documents/forms/documents_page.h"
#include "documents/orders.h"
#include "exchange/edocument.h"
#include "exchange/exchange_texts.h"
#include "exchange/forms/frm_import.h"
#include "foundation/amounts.h"
#include "foundation/comma_text.h"
#include "foundation/errors.h"
#include "foundation/tables.h"
#include "ledger/forms/journal_page.h"
#include "ledger/lookups.h"
#include "lifecycle/open_set.h"
#include "platform/reg_ini.h"
#include "platform/settings.h"
#include "platform/gui/message_boxes.h"
#include "sets/currency.h"
#include "sets/set_files.h"
#include "shell/forms/page_pictures.h"
#include "shell/shell_texts.h"
#include "ledger/chart_fields.h"

namespace kvist {

void TfrmKvist::opretImportHandlinger() {
    if (QAction* a = findChild<QAction*>(QStringLiteral("actImportKladde")))
        connect(a, &QAction::triggered, this, [this] { VisImport(ImportKladde); });
    if (QAction* a = findChild<QAction*>(QStringLiteral("actImportKontoplan")))
        connect(a, &QAction::triggered, this, [this] {
            if (m_regnskab.Tilstand.PosteringsAntal != 0) {
                VisBesked(txt::KontoplanImportEfterPosteringer(), txt::ImportTitel(), MB_OK | MB_ICONINFORMATION);
                return;
            }
            VisImport(ImportKontoplan);
        });
    if (QAction* a = findChild<QAction*>(QStringLiteral("actImportKartotek"))) {
        a->setStatusTip(txt::ActImportKartotekHint());
        a->setToolTip(txt::ActImportKartotekHint());
        connect(a, &QAction::triggered, this, [this] { VisImport(ImportKartotek); });
    }
    if (QAction* a = findChild<QAction*>(QStringLiteral("actImportVarer"))) {
        a->setStatusTip(txt::ActImportVarerHint());
        a->setToolTip(txt::ActImportVarerHint());
        connect(a, &QAction::triggered, this, [this] { VisImport(ImportVarer); });
    }
    if (QAction* a = findChild<QAction*>(QStringLiteral("actImportFaktura")))
        connect(a, &QAction::triggered, this, [this] { VisImport(ImportFaktura); });
}

bool TfrmKvist::VisImport(int art) {
    if (!m_regnskab.Aaben) return false;
    if (art != ImportKladde && m_regnskab.Tilstand.NytAarTilknyttet && !m_regnskab.Tilstand.RegnskabAfsluttet) {
        VisBesked(txt::ImportIkkeIGamleAar(), txt::Information(), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    TfrmImport dlg(art, ImportKontekst(), this);
    // The dialog shows the picture of the page its data goes to; the chart keeps the window's own.
    switch (art) {
    case ImportKladde: dlg.setWindowIcon(Sidebillede(TSidebillede::Kladde)); break;
    case ImportKartotek: dlg.setWindowIcon(Sidebillede(TSidebillede::Kartotek)); break;
    case ImportVarer: dlg.setWindowIcon(Sidebillede(TSidebillede::Varer)); break;
    case ImportFaktura: dlg.setWindowIcon(Sidebillede(TSidebillede::Bilag)); break;
    default: break;
    }
    return dlg.exec() == QDialog::Accepted;
}

TImportKontekst TfrmKvist::ImportKontekst() {
    TImportKontekst ktx;
    ktx.Mappe = m_regnskab.Mappe();
    ktx.Kladde = &m_regnskab.Kladde;
    ktx.Kontoplanen = &m_regnskab.Kontoplanen;
    ktx.Egenskaber = &m_regnskab.Egenskaber;
    ktx.KladdeImporteret = [this] {
        m_kladdeside->OpdaterAfstemningstotaler();
        OpdaterStatuslinje();
        OpdaterHandlinger();
    };
    ktx.KontoplanImporteret = [this] {
        try {
            m_regnskab.Kontoplanen.indlaes(KontoplanFil(m_regnskab.Mappe()));
        } catch (const KvistError& e) {
            VisBesked(e.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
        }
        regnskabSkiftet();
        OpdaterStatuslinje();
        OpdaterHandlinger();
    };
    ktx.Kort = &m_regnskab.Kort;
    // The postal codes are read once, at the first look-up.
    ktx.Postdistrikt = [postnumre = std::make_shared<std::optional<NavnVaerdiListe>>()](const QString& kode) {
        if (!*postnumre) *postnumre = LaesPostnumre(globals().ProgramMappe);
        return HentPostdistrikt(**postnumre, kode);
    };
    ktx.VaelgGruppe = [this](QWidget* parent, int gruppeArt, QString& navn) {
        return VaelgGruppe(parent, m_regnskab.Kort.Grupper, gruppeArt, navn);
    };
    ktx.GruppeFindes = [this](int gruppeArt, const QString& navn) {
        return KortgruppeFindes(m_regnskab.Kort.Grupper, gruppeArt, navn);
    };
    ktx.KortImporteret = [this] {
        // The index takes the lists' sort order; the cards and number files are written at once,
        // and the page shows the cards the import made.
        SorterKort(m_regnskab.Kort.KortListe, globals().ListeSortKolonne, globals().ListeSortFaldende);
        m_aendringer.KartotekAendret = true;
        gemKartotek();
        if (m_kartoteksside) m_kartoteksside->VisSoegeresultat(txt::ResultatAfImport());
        OpdaterStatuslinje();
        OpdaterHandlinger();
    };
    ktx.VareListe = &m_regnskab.Varer.VareListe;
    ktx.VareIndstillinger.Lagerstyring =
        RegIni().readBool(QString::fromLatin1(IndstillingSektion), QStringLiteral("Lagerstyring"), true);
    ktx.VareIndstillinger.Webshop = m_regnskab.Egenskaber.Webshop;
    ktx.VareIndstillinger.Valutaer = Valuta().Valutaliste();
    ktx.VareIndstillinger.KontoFindes = [this](const QString& konto) {
        return KontoFindesTekst(m_regnskab.Kontoplanen.kontoNavne(), konto);
    };
    // The picker gives the chosen card's line; the supplier field and the e-invoice take its number.
    ktx.VaelgKreditor = [](QWidget* parent, QString& nr) {
        const std::optional<QString> valgt = VaelgKort(parent, KraevetKreditor, nr);
        if (!valgt || valgt->isEmpty()) return false;
        nr = HentFoersteFelt(*valgt);
        return true;
    };
    ktx.VarerImporteret = [this](const QStringList& liste, const QStringList& grupper) {
        // The items and the groups they bring are written as one step first: when that fails, the
        // list and the groups stay.
        QStringList nye;
        for (const QString& gruppe : NyeVaregrupperEfterImport(grupper, {}))
            if (!m_vareside->HarKnude(gruppe)) nye << gruppe;
        const QStringList alle = m_vareside->Varegrupper() + nye;
        try {
            if (nye.isEmpty())
                GemVarer(m_regnskab.Mappe(), liste);
            else
                GemVarerOgVaregrupper(m_regnskab.Mappe(), liste, alle);
        } catch (const KvistError& e) {
            VisBesked(e.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
            return false;
        }
        m_regnskab.Varer.VareListe = liste;
        m_aendringer.VarerAendret = false;
        for (const QString& gruppe : nye)
            m_vareside->NyVaregruppe(gruppe);
        // The tree keeps its groups in its own order: stored again only when that differs.
        if (!nye.isEmpty()) {
            if (m_vareside->Varegrupper() == alle)
                m_aendringer.VaregrupperAendret = false;
            else
                gemVaregrupper();
        }
        m_vareside->IndlaesVareliste();
        OpdaterStatuslinje();
        OpdaterHandlinger();
        return true;
    };
    // The orders: the document user fields named and taken from the card as the settings say (or
    // the set, when it names its own), made through the document editor's order context.
    const IndstillingsVaerdier indstillinger = LaesIndstillinger(RegIni(), IndstillingsKatalog(QString(), QString()));
    std::array<int, 6> kortfelter{};
    for (int i = 0; i < 6; ++i) {
        const bool egne = m_regnskab.Egenskaber.OverrideBrugerfelter;
        ktx.Brugerfeltnavne << (egne ? m_regnskab.Egenskaber.FakEx.at(size_t(i))
                                     : indstillinger.value(QStringLiteral("FakEx%1").arg(i + 1)));
        kortfelter[size_t(i)] = DatabladFelt(
            egne ? m_regnskab.Egenskaber.KarFelter.at(size_t(i))
                 : int(StrToInt64Lenient(indstillinger.value(QStringLiteral("KarFelt%1").arg(i + 1)))));
    }
    ktx.MedOrdreKontekst = [this, kortfelter](const std::function<void(TOrdreKontekst&, BeskedSvarer&)>& f) {
        BeskedSvarer& svarer = AktivBeskedSvarer();
        TBilagsKroge bilag;
        udfyldFakturaKroge(bilag);
        bilag.MedOrdreKontekst(svarer, [&](TOrdreKontekst& ordre) {
            ordre.BrugerfeltKortfelt = kortfelter;
            f(ordre, svarer);
        });
    };
    ktx.OrdrerImporteret = [this] {
        MarkerVarerAendret(true);
        regnskabSkiftet();
        OpdaterStatuslinje();
        OpdaterHandlinger();
    };
    // A supplier's e-invoice as the orders' source: its card found by the card user fields captioned
    // "EAN" or "CVR", the creditor groups' terms, the header values placed as the e-invoice settings
    // say.
    ktx.EBilag.KortListe = &m_regnskab.Kort.KortListe;
    ktx.EBilag.Ini = &m_regnskab.IniListe;
    for (int i = 0; i < 4; ++i)
        ktx.EBilag.Brugerfeltnavne << (m_regnskab.Egenskaber.OverrideBrugerfelter
                                           ? m_regnskab.Egenskaber.Ex[size_t(i)]
                                           : indstillinger.value(QStringLiteral("Ex%1").arg(i + 1)));
    TEBilagKilde feltmapning;
    LaesEBilagFeltmapning(RegIni(), feltmapning);
    ktx.EBilag.MapRekv = feltmapning.MapRekv;
    ktx.EBilag.MapDeresRef = feltmapning.MapDeresRef;
    ktx.EBilag.MapCVR = feltmapning.MapCVR;
    ktx.EBilag.MapEAN = feltmapning.MapEAN;
    ktx.EBilag.MomsLinjevis = m_regnskab.Egenskaber.MomsLinievis;
    return ktx;
}

bool TfrmKvist::VisPrisImport(QWidget* parent, TLagerGitter& g, bool koeb, const QString& valuta) {
    if (!m_regnskab.Aaben) return false;
    // The price import fills the price grid it is given and nothing of the set: the set's hooks
    // stay unset, as that kind never calls them.
    TImportKontekst ktx;
    ktx.Mappe = m_regnskab.Mappe();
    ktx.Prisgitter = &g;
    ktx.PrisKolonne = PrisImportKolonne(g, koeb, valuta, ProgrammetsBasisvaluta());
    TfrmImport dlg(ImportPriser, std::move(ktx), parent);
    dlg.setWindowTitle(koeb ? txt::ImportKoebspriser() : txt::Udfyld(txt::ImportSalgspriser(), {valuta}));
    return dlg.exec() == QDialog::Accepted;
}

} // namespace kvist

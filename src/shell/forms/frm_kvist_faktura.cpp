// The main window's share of the document editor: the set's lists, the line routines, the posting
// of one document through the ledger's run, and deletion, behind the documents page's actions.
#include "shell/forms/frm_kvist.h"

#include <QAction>
#include <memory>

#include "cards_items/card_editor.h"
#include "cards_items/card_file.h"
#include "documents/document_view.h"
#include "documents/forms/bilag_ikoner.h"
#include "cards_items/forms/frm_kortvalg.h"
#include "cards_items/forms/frm_varer.h"
#include "cards_items/forms/frm_vare.h"
#include "cards_items/item_lists.h"
#include "cards_items/item_records.h"
#include "cases_calendar/activity_list.h"
#include "cases_calendar/cases.h"
#include "cases_calendar/forms/frm_sager.h"
#include "cards_items/forms/card_page.h"
#include "documents/document_files.h"
#include "documents/document_lines.h"
#include "documents/document_posting.h"
#include "documents/document_saving.h"
#include "documents/forms/documents_page.h"
#include "documents/forms/frm_faktura.h"
#include "documents/orders.h"
#include "exchange/edocument.h"
#include "exchange/einvoice_check.h"
#include "foundation/amounts.h"
#include "foundation/dates.h"
#include "foundation/errors.h"
#include "foundation/message_box.h"
#include "foundation/userdata.h"
#include "ledger/journal_documents.h"
#include "ledger/page_info_line.h"
#include "layouts/forms/frm_tekster.h"
#include "ledger/forms/frm_fakturaer.h"
#include "ledger/standard_texts.h"
#include "lifecycle/accounting_set.h"
#include "lifecycle/next_year_services.h"
#include "lifecycle/open_set.h"
#include "platform/gui/message_boxes.h"
#include "platform/reg_ini.h"
#include "platform/settings.h"
#include "sets/currency.h"
#include "shell/forms/frm_indstil.h"
#include "shell/forms/frm_kvist_bilagsbogfoering.h"

namespace kvist {

namespace {

const QString kFakturaKoerselStart = QString::fromLatin1(IndstillingSektion);
constexpr int kFakturaEgenskaberStandardtekster = 3;

} // namespace

std::unique_ptr<TBilagsbogfoeringsKoersel> TfrmKvist::bilagsbogfoering(BeskedSvarer& svarer) {
    TBilagsbogfoeringsValg valg;
    valg.Basisvaluta = ProgrammetsBasisvaluta();
    valg.Lagerstyring = RegIni().readBool(kFakturaKoerselStart, QStringLiteral("Lagerstyring"), true);
    valg.AdvarVarer = RegIni().readBool(kFakturaKoerselStart, QStringLiteral("WarnVarer"), true);
    valg.AdvarDebitorsaldo = RegIni().readBool(kFakturaKoerselStart, QStringLiteral("WarnDebitorBalance"), true);
    valg.IDag = Today();
    valg.Valutafil = ValutaFil();
    valg.BrugerValutafil = BrugerValutaFil();
    auto kb = LavBilagsbogfoering(m_regnskab, svarer, valg);
    // The window's own: the run's progress in the status line, the chart page after the run, and
    // the cards and cases marked changed.
    udfyldBogfoeringsKroge(*kb->Bogf);
    kb->Bilag->GemKort = [this, gem = kb->Bilag->GemKort] {
        gem();
        m_aendringer.KartotekAendret = false;
    };
    return kb;
}

// The order context the editor works in: the set's lists, stock, currencies and document counter.
void TfrmKvist::udfyldFakturaOrdre(TOrdreKontekst& o, const TBilagsbogfoeringsKoersel& kb, BeskedSvarer& svarer) {
    o.Linjer = kb.Linjer;
    // The rows without a card are told under the main window's caption.
    o.Vinduestitel = windowTitle();
    o.Mappe = m_regnskab.Mappe();
    o.NytAarMappe = m_regnskab.Tilstand.NytAarTilknyttet ? m_regnskab.Tilstand.NytAarMappe : QString();
    o.Salgsbilag = &m_regnskab.Salgsbilag;
    o.Koebsbilag = &m_regnskab.Koebsbilag;
    o.Tekster = &m_regnskab.Bilagstekster;
    o.Varer = &m_regnskab.Varer;
    o.Lager.Lagerstyring = o.Linjer.Lagerstyring;
    // The stock's moment of a sale is the clock's (Lager.Nu unset); only a set linked to a next
    // year carries its stock there.
    if (!o.NytAarMappe.isEmpty())
        o.Lager.NytAar = [this, &svarer](const QList<TLagerAendring>& a) {
            OpdaterLagerINytAar(m_regnskab.Tilstand.NytAarMappe, a, svarer);
        };
    o.KortListe = &m_regnskab.Kort.KortListe;
    o.Ini = &m_regnskab.IniListe;
    o.Valutaer.append(ProgrammetsBasisvaluta());
    for (const TValuta& v : kb.Tabel->raekker)
        if (!v.iso.isEmpty() && !o.Valutaer.contains(v.iso)) o.Valutaer.append(v.iso);
    o.GemSidsteBilagId = [this, &svarer](int art, qint32 id) {
        GemSidsteBilagId(id, art, m_regnskab.Mappe(), [this, &svarer](const QString& n, qint64 v) {
            if (m_regnskab.Tilstand.NytAarTilknyttet) OpdaterTaellerINytAar(m_regnskab.Tilstand, n, v, svarer);
        });
    };
    // The activities a sales document's lines name follow it when it is stored, posted or deleted.
    o.OpdaterAktiviteter = [this](qint32 id, qint64 fakturanr, const QString& gamle, const QString& nye,
                                  bool kreditnota, bool faktureret) {
        OpdaterAktiviteterFraBilag(id, fakturanr, gamle, nye, kreditnota, faktureret);
    };
    // A making or deletion of documents writes the activity file with them, as these changes leave it.
    o.Aktivitetsfil = [this](const std::vector<TAktivitetsskift>& skift) {
        return AktivitetsfilEfterBilag(m_regnskab.Mappe(), m_regnskab.Aktiviteter, skift);
    };
    o.Idag = Today();
    o.FakturaInklMoms = m_regnskab.Egenskaber.FakturaInklMoms;
}

std::unique_ptr<TfrmFakturaer> TfrmKvist::fakturavaelger(QWidget* parent, TFakturaValg valg) {
    valg.Billede = BilagvalgBillede;
    valg.BilledeStoerrelse = BilagRaekkeBilledeStoerrelse();
    auto v = std::make_unique<TfrmFakturaer>(
        m_regnskab.Salgsbilag, m_regnskab.Koebsbilag, &m_regnskab.Bilagstekster, parent, valg,
        [this](qint64 nr) { return KortnavnForDebKredNr(m_regnskab.Kort.KortListe, nr); },
        &m_fakturavalgSortering);
    v->SaetEgenskaber([this](const TFakturaRec& rec) {
        TBilagsKroge editor;
        udfyldFakturaKroge(editor);
        editor.RedigerBilag(rec, false);
    });
    return v;
}

// The editor's pickers: the card picker, the item list and the case picker are the program's own
// dialogs.
void TfrmKvist::udfyldFakturaOpslag(TFakturaKontekst& k) {
    k.VaelgKort = [](bool kreditor, const QString& start, QWidget* parent) {
        return VaelgKort(parent, kreditor ? KraevetKreditor : KraevetDebitor, start).value_or(QString());
    };
    k.VaelgVare = [this](const QString& tekst, bool koeb, QWidget* parent) {
        // An item number typed as it stands is taken at once; any other text opens the item list
        // of purchase or sales items, starting at what was typed. An empty cell is no item.
        TVareMiljoe& miljoe = VareMiljoe();
        const QString nr = tekst.trimmed();
        if (nr.isEmpty()) return -1;
        const int i = FindVare(m_regnskab.Varer.VareListe, nr);
        if (i >= 0) return i;
        TVarevalg valg;
        valg.EtValg = true;
        valg.Varetype = koeb ? 0 : 1;
        valg.ValgtVarenr = nr;
        const QStringList valgt = VaelgVare(parent, miljoe, valg);
        return valgt.isEmpty() ? -1 : FindVare(m_regnskab.Varer.VareListe, VarenrAfLinje(valgt.front()));
    };
    // F9 in the item column: several items may be chosen at once; a purchase shows the
    // supplier's items.
    k.VaelgVarer = [this](const QString& soeg, bool koeb, const QString& levNr, const QString& levNavn,
                          QWidget* parent) {
        TVarevalg valg;
        valg.Varetype = koeb ? 0 : 1;
        valg.ValgtVarenr = soeg.trimmed();
        if (koeb) {
            valg.LeverandoerNr = levNr;
            valg.LeverandoerNavn = levNavn;
        }
        QStringList nr;
        for (const QString& linje : VaelgVare(parent, VareMiljoe(), valg))
            nr << VarenrAfLinje(linje);
        return nr;
    };
    k.VaelgSag = [this](QWidget* parent) {
        TSagsKontekst sk = sagsKontekst();
        return VaelgSag(parent, sk);
    };
}

// The editor's texts: the standard texts, the item-column titles, the user fields' names and the
// card fields they take, and the help.
void TfrmKvist::udfyldFakturaTekster(TFakturaKontekst& k, BeskedSvarer& svarer) {
    k.RedigerVarekolonnetitler = [](QWidget* parent) { return VisVarekolonnetitler(true, parent); };
    k.RedigerStandardtekster = [this](QWidget*) { visEgenskaber(kFakturaEgenskaberStandardtekster); };
    k.Hjaelp = [this](int emne) { VisHjaelp(emne); };
    k.Standardtekster = [this] {
        QList<std::pair<QString, QString>> ud;
        try {
            for (const TStandardtekst& t : LaesKladdetekster(m_regnskab.Mappe()))
                ud.append({t.Tekst, t.Konto});
        } catch (const KvistError&) {
            // No list then; the text is typed.
        }
        return ud;
    };
    // A standard text taken by its number becomes the most recently used one.
    k.TekstHaandtering = m_regnskab.Egenskaber.TekstHaandtering;
    k.BrugtStandardtekst = [this, &svarer](const QString& tekst) {
        try {
            HuskStandardtekst(m_regnskab.Mappe(), tekst, QString(), QString::number(m_regnskab.Egenskaber.AntalTekster));
        } catch (const KvistError& e) {
            svarer.Besked(e.message(), QStringLiteral("Fejl"), MB_OK | MB_ICONERROR);
        }
    };
    k.AutoStdTekster = RegIni().readBool(kFakturaKoerselStart, QStringLiteral("AutoStdTekster"), false);
    // The document user fields are named in the settings' "Brugerfelter", or in the set's
    // properties when the set names its own.
    k.Feltnavn = [this](int nr) {
        if (m_regnskab.Egenskaber.OverrideBrugerfelter) return m_regnskab.Egenskaber.FakEx.at(size_t(nr - 1));
        return LaesIndstillingTekst(RegIni(), QStringLiteral("FakEx%1").arg(nr));
    };
    // And the card fields they take from a card the same way.
    k.Kortfelt = [this](int nr) {
        if (m_regnskab.Egenskaber.OverrideBrugerfelter)
            return DatabladFelt(m_regnskab.Egenskaber.KarFelter.at(size_t(nr - 1)));
        return DatabladFelt(
            int(StrToInt64Lenient(LaesIndstillingTekst(RegIni(), QStringLiteral("KarFelt%1").arg(nr)))));
    };
    k.RedigerFeltnavne = [this](QWidget*) { return redigerBrugerfeltnavne("grpKartotek"); };
}

// The editor's posting, its settings' warnings and the next number of a series.
void TfrmKvist::udfyldFakturaBogfoering(TFakturaKontekst& k, TBilagsbogfoering& b, BeskedSvarer& svarer) {
    k.MomsLinjevis = m_regnskab.Egenskaber.MomsLinievis;
    k.Bogfoer = [bp = &b](TFakturaRec& rec, const QString& l, const QString& m, const QString& kasse, QString& fejl,
                          const std::function<void()>& foerSkrivning) {
        return BogfoerBilag(rec, l, m, kasse, *bp, fejl, foerSkrivning);
    };
    k.Lommeregner = findChild<QAction*>(QStringLiteral("actCalc"));
    k.SpoergFoerBogfoering = RegIni().readBool(kFakturaKoerselStart, QStringLiteral("WarnBooking"), true);
    k.NytAarMangler = m_regnskab.Tilstand.NytAarMangler;
    k.AdvarLager = RegIni().readBool(kFakturaKoerselStart, QStringLiteral("WarnStock"), true);
    k.NaesteFakturanr = [this, &svarer](int art) {
        return NaesteFakturanr(art, m_regnskab.Egenskaber.SidsteFaktura, m_regnskab.Mappe(), m_regnskab.Salgsbilag,
                               m_regnskab.Koebsbilag, [this, &svarer](int a, qint64 nr) {
                                   return NaesteFakturanrMedNytAar(m_regnskab, a, nr, svarer);
                               });
    };
}

// The new-document actions of the window, made once: each starts the editor on its kind.
void TfrmKvist::opretNyeBilagshandlinger(const std::function<bool(int art)>& nyt) {
    if (findChild<QAction*>(QStringLiteral("actTilbud"))) return;
    struct NyHandling {
        const char* navn;
        const char* tekst;
        int art;
    };
    static const NyHandling kNyeBilagshandlinger[] = {{"actTilbud", "Tilbud...", 12},
                                                     {"actSalgsFaktura", "Ordre/salgsfaktura...", 0},
                                                     {"actSalgsKreditnota", "Kreditnota til debitor...", 1},
                                                     {"actKoebsfaktura", "Ordre/købsfaktura...", 2},
                                                     {"actKoebsKreditnota", "Kreditnota fra kreditor...", 3}};
    for (const NyHandling& h : kNyeBilagshandlinger) {
        auto* a = new QAction(QString::fromUtf8(h.tekst), this);
        a->setObjectName(QString::fromLatin1(h.navn));
        // The picture the new document's row will have.
        TFakturaRec ny;
        ny.Type = quint8(h.art);
        a->setIcon(BilagIkonBillede(BilagIkon(ny)));
        if (h.art == 2) a->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_N));
        const int art = h.art;
        connect(a, &QAction::triggered, this, [nyt, art] { nyt(art); });
        addAction(a);
    }
}

std::shared_ptr<TFakturaKoersel> TfrmKvist::FakturaKoersel(BeskedSvarer& svarer) {
    // The editor's context on the open set: the order context, the posting, the pickers, the
    // texts, and the printing, e-mail and e-invoice of what is stored.
    auto kk = std::make_shared<TFakturaKoersel>();
    kk->bogf = bilagsbogfoering(svarer);
    udfyldFakturaOrdre(kk->ordre, *kk->bogf, svarer);
    kk->k.Ordre = &kk->ordre;
    udfyldFakturaBogfoering(kk->k, *kk->bogf->Bilag, svarer);
    udfyldFakturaOpslag(kk->k);
    udfyldFakturaTekster(kk->k, svarer);
    udfyldUdskriftKroge(kk->k, svarer);
    kk->k.LavElektroniskBilag = [this, kp = &kk->k](const TFakturaRec& bilag) {
        return LavElektroniskBilag(bilag, kp->AndetRegnskab);
    };
    kk->k.TjekEFakturaData = [this, &svarer](const QStringList& adresse, const std::array<QString, 6>& felter,
                                             const TLinjeRaekker& linjer) {
        const TEFakturaForm form{adresse, felter, linjer};
        return TjekEFakturaData(form, eBilagKilde(svarer), svarer);
    };
    return kk;
}

void TfrmKvist::udfyldFakturaKroge(TBilagsKroge& kroge) {
    auto byg = [this](BeskedSvarer& svarer) { return FakturaKoersel(svarer); };
    // After the editor stored a document: the items and cards changed, the pages follow.
    auto efter = [this] {
        MarkerVarerAendret(true);
        if (m_kartoteksside) m_kartoteksside->IndlaesKortliste();
        regnskabSkiftet();
        OpdaterHandlinger();
    };
    // forbered fills the editor before it shows; false: nothing to show.
    auto koer = [this, byg, efter](const std::function<bool(TfrmFaktura&)>& forbered, int art) {
        if (!m_regnskab.Aaben) return false;
        BeskedSvarer& svarer = AktivBeskedSvarer();
        auto kk = byg(svarer);
        TfrmFaktura f(kk->k, art, svarer, this);
        if (!forbered(f)) return false;
        const bool gemt = f.exec() == QDialog::Accepted;
        if (gemt) efter();
        return gemt;
    };
    // A set closed for the year issues no new document and no copy.
    auto afsluttet = [this] {
        if (!m_regnskab.Tilstand.RegnskabAfsluttet) return false;
        AktivBeskedSvarer().Besked(QStringLiteral("Der kan ikke udstedes faktura og kreditnota i et afsluttet regnskab."),
                                   QStringLiteral("Afsluttet regnskab"), MB_OK | MB_ICONWARNING);
        return true;
    };
    // A new document started on the card page takes the marked cards: one of the document's side
    // becomes its card, several get one document each.
    auto nyt = [this, koer, afsluttet](int art) {
        if (m_regnskab.Aaben && afsluttet()) return false;
        return koer(
            [this, art](TfrmFaktura& f) {
                if (!m_kartoteksside || AktuelSide() != m_kartoteksside) return true;
                const QStringList kort = m_kartoteksside->MarkeredeKortlinjer();
                if (kort.size() > 1) {
                    f.SaetModtagere(kort);
                } else if (kort.size() == 1) {
                    const QStringList felter = KortFelter(kort.front());
                    const bool koeb = art == 2 || art == 3;
                    if (felter.value(koeb ? 22 : 21) == QStringLiteral("1")) f.IndsaetKort(kort.front(), 0);
                }
                return true;
            },
            art);
    };
    kroge.NytBilag = nyt;
    opretNyeBilagshandlinger(nyt);
    kroge.MedOrdreKontekst = [byg](BeskedSvarer& svarer, const std::function<void(TOrdreKontekst&)>& f) {
        auto kk = byg(svarer);
        f(kk->ordre);
    };
    kroge.RedigerBilag = [this, koer, afsluttet](const TFakturaRec& rec, bool kopi) {
        if (kopi && m_regnskab.Aaben && afsluttet()) return false;
        return koer(
            [&rec, kopi](TfrmFaktura& f) {
                f.AabnBilag(rec, kopi);
                return true;
            },
            rec.Type);
    };
    kroge.RedigerBilagIMappe = [this, koer, afsluttet](const TFakturaRec& rec, const QString& mappe, bool kopi) {
        if (kopi && m_regnskab.Aaben && afsluttet()) return false;
        return koer(
            [&rec, &mappe, kopi](TfrmFaktura& f) {
                f.AabnBilag(rec, kopi, mappe);
                return true;
            },
            rec.Type);
    };
    kroge.KrediterFaktura = [koer](const TFakturaRec& rec) {
        return koer(
            [&rec](TfrmFaktura& f) {
                if (f.KrediterFaktura(rec)) return true;
                AktivBeskedSvarer().Besked(QStringLiteral("Der er opstået en fejl, som gjorde at Kvistborg ikke kunne "
                                                          "hente informationer til at kreditere fakturaen."),
                                           QStringLiteral("Fejl"), MB_OK | MB_ICONERROR);
                return false;
            },
            ErKoebsside(rec.Type) ? 3 : 1);
    };
    kroge.SletBilag = [this, byg, efter](const std::vector<TFakturaRec>& markerede) {
        if (!m_regnskab.Aaben || markerede.empty()) return 0;
        BeskedSvarer& svarer = AktivBeskedSvarer();
        const QString titel = QStringLiteral("Bekræft sletning");
        if (svarer.Besked(QStringLiteral("Ønsker du at slette de(t) markerede bilag?"), titel,
                          MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
            return 0;
        if (markerede.size() > 1 &&
            svarer.Besked(QStringLiteral("Du er ved at slette %1 bilag. Handlingen kan ikke fortrydes. Ønsker du at "
                                         "fortsætte?")
                              .arg(markerede.size()),
                          titel, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
            return 0;
        auto kk = byg(svarer);
        const int n = SletMarkeredeBilag(markerede, kk->ordre, svarer);
        if (n > 0) efter();
        return n;
    };
}

} // namespace kvist

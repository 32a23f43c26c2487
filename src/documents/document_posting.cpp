#include "documents/document_posting.h"

#include <QSet>
#include <algorithm>
#include <limits>
#include <tuple>
#include <unordered_map>
#include <optional>
#include <unordered_set>

#include "cards_items/card_balances.h"
#include "cards_items/card_file.h"
#include "documents/document_files.h"
#include "documents/documents_texts.h"
#include "foundation/amounts.h"
#include "foundation/comma_text.h"
#include "foundation/dates.h"
#include "foundation/errors.h"
#include "foundation/ini_text.h"
#include "foundation/log.h"
#include "foundation/message_box.h"
#include "foundation/texts.h"
#include "ledger/chart.h"
#include "ledger/debkred_postings.h"
#include "ledger/posting_journal.h"
#include "ledger/integrity.h"
#include "ledger/journal_documents.h"
#include "ledger/lookups.h"
#include "sets/set_files.h"
#include "sets/set_properties.h"
#include "sets/set_state.h"

namespace kvist {

namespace {

bool erKoeb(int art) {
    return art == 2 || art == 3;
}

// Amounts of the document's currency in the base currency, halves away from zero.
qint64 iGrundvaluta(qint64 beloeb, double kurs) {
    if (kurs == 100.0) return beloeb;
    return RoundHalfAway(static_cast<long double>(beloeb) * kurs / 100.0L);
}

// n x r / 1,000,000 (r in 1/10,000 percent), halves away from zero, exact.
qint64 moms(qint64 n, qint64 r) {
    const __int128 p = static_cast<__int128>(n) * r;
    const __int128 q = p / 1000000;
    const __int128 rest = p % 1000000;
    __int128 v = q;
    if (rest * 2 >= 1000000)
        v = q + 1;
    else if (rest * 2 <= -1000000)
        v = q - 1;
    if (v > std::numeric_limits<qint64>::max() || v < std::numeric_limits<qint64>::min())
        throw ConversionError(QStringLiteral("Momsbeløbet er for stort."));
    return static_cast<qint64>(v);
}

qint64 plus(qint64 a, qint64 b) {
    qint64 r = 0;
    if (__builtin_add_overflow(a, b, &r)) throw ConversionError(QStringLiteral("Bilagets beløb er for store."));
    return r;
}

// What a header adds to the overdue open amount of the debtor on the day (ForfaldenDebitorsaldo):
// a posted sales invoice or credit note of the debtor due by then with something open, in the base
// currency, a credit note negative; 0 for any other.
qint64 forfaldenDel(const TFakturaRec& r, quint32 debitor, double dato) {
    if (r.Fakturanr == 0 || r.Konto != debitor || r.Forfald > dato || r.Saldo == 0) return 0;
    const qint64 a = iGrundvaluta(r.Saldo, r.Kurs);
    if (r.erArt(Bilagsart::Salgsfaktura)) return a;
    if (r.erArt(Bilagsart::Salgskreditnota)) {
        if (a == std::numeric_limits<qint64>::min())
            throw ConversionError(QStringLiteral("Bilagets beløb er for store."));
        return -a;
    }
    return 0;
}

QString foersteOrd(const QString& tekst) {
    const qsizetype i = tekst.indexOf(QLatin1Char(' '));
    return i < 0 ? tekst + QLatin1Char(' ') : tekst.left(i + 1);
}

bool erTekstlinje(const TBilagsbogfoering& k, const QStringList& f) {
    if (k.ErTekstlinje) return k.ErTekstlinje(f);
    return f.value(2).trimmed().isEmpty() && f.value(8).trimmed().isEmpty();
}

bool harBeloebslinjer(const TBilagsbogfoering& k, const QString& linjer) {
    for (const QString& linje : LeesKommatekst(linjer))
        if (!erTekstlinje(k, LeesKommatekst(linje))) return true;
    return false;
}

QString titel(const TBilagsbogfoering& k, const TFakturaRec& rec) {
    return k.Titel ? k.Titel(rec) : QStringLiteral("Bilag %1").arg(rec.Id);
}

int spoerg(const TBilagsbogfoering& k, const QString& tekst, const QString& overskrift, unsigned flag) {
    return k.Bogf.Svarer.Besked(tekst, overskrift, flag);
}

// The working state of a run: the counters, put in place only when the run has written them, and
// the open set's two lists, changed in place as documents are accepted, each change logged so a run
// that writes nothing gives the lists back as they were (a run that fails leaves them so at once).
struct Arbejde {
    TFakturaListe tomSalg, tomKoeb; // stand in for a list the run was given none of
    TFakturaListe& salg;
    TFakturaListe& koeb;
    // The lists' sizes before the run, and each header changed with what it held before.
    size_t salgFoer, koebFoer;
    std::vector<std::tuple<bool, size_t, TFakturaRec>> aendringer;
    bool beholdt = false;
    qint64 sidsteSalg = 0, sidsteKoeb = 0, hoejeste = 0;
    bool sidsteSalgSat = false, sidsteKoebSat = false, hoejesteSat = false;
    quint16 id = 0;
    QStringList rows;
    TBilagsTillaeg tillaeg;
    std::vector<std::pair<TFakturaRec, bool>> kort; // the documents for the cards, cash sale or not
    std::vector<TFakturaRec> bogfoerte;
    double foerste = 0, sidste = 0;
    // The overdue open amount on the day forfaldDag of each debtor warned about, as
    // ForfaldenDebitorsaldo gives it for the sales list as the run has changed it: counted from the
    // debtor's own documents at its first warning, and kept in step by saet and opdater with the
    // headers the run changes, so a run reads each debtor's documents once, whatever the number of
    // documents in the set. A debtor whose amount cannot be kept so (out of range, a rate that
    // cannot be applied) is in uden and counted at each warning, which tells what is wrong.
    std::unordered_map<quint32, qint64> forfaldne;
    std::unordered_set<quint32> uden;
    std::optional<double> forfaldDag;

    explicit Arbejde(TBilagsbogfoering& k)
        : salg(k.Bogf.Salgsbilag ? *k.Bogf.Salgsbilag : tomSalg),
          koeb(k.Bogf.Koebsbilag ? *k.Bogf.Koebsbilag : tomKoeb),
          salgFoer(salg.size()), koebFoer(koeb.size()) {}
    Arbejde(const Arbejde&) = delete;
    Arbejde& operator=(const Arbejde&) = delete;
    ~Arbejde() {
        if (!beholdt) tilbage();
    }

    TFakturaListe& liste(int art) { return erKoeb(art) ? koeb : salg; }

    // Header i of the side's list becomes rec.
    void saet(int art, size_t i, const TFakturaRec& rec) {
        TFakturaListe& l = liste(art);
        const TFakturaRec foer = l[i];
        if (i < (erKoeb(art) ? koebFoer : salgFoer)) aendringer.emplace_back(erKoeb(art), i, foer);
        l.Saet(i, rec);
        if (!erKoeb(art)) {
            flytForfalden(foer, false);
            flytForfalden(rec, true);
        }
    }
    // The header goes in place of the one with its id, at the end when none has it; its place.
    size_t opdater(int art, const TFakturaRec& rec) {
        const int i = liste(art).Id(rec.Id);
        if (i >= 0) {
            saet(art, size_t(i), rec);
            return size_t(i);
        }
        liste(art).push_back(rec);
        if (!erKoeb(art)) flytForfalden(rec, true);
        return liste(art).size() - 1;
    }
    // The debtor's overdue open amount on the day (ForfaldenDebitorsaldo of the sales list).
    qint64 forfalden(quint32 debitor, double dag) {
        if (forfaldDag != dag) {
            forfaldne.clear();
            uden.clear();
            forfaldDag = dag;
        }
        if (!uden.count(debitor) && !forfaldne.count(debitor)) {
            try {
                forfaldne[debitor] = ForfaldenDebitorsaldo(salg, debitor, dag);
            } catch (const KvistError&) {
                uden.insert(debitor);
            }
        }
        if (uden.count(debitor)) return ForfaldenDebitorsaldo(salg, debitor, dag);
        return forfaldne[debitor];
    }
    // A sales header's part of its debtor's overdue amount joins it (ind) or leaves it.
    void flytForfalden(const TFakturaRec& rec, bool ind) {
        const auto it = forfaldne.find(rec.Konto);
        if (it == forfaldne.end()) return;
        bool over = true;
        try {
            const qint64 del = forfaldenDel(rec, rec.Konto, *forfaldDag);
            if (del == 0) return;
            qint64& sum = it->second;
            over = ind ? __builtin_add_overflow(sum, del, &sum) : __builtin_sub_overflow(sum, del, &sum);
        } catch (const KvistError&) {
        }
        if (over) {
            forfaldne.erase(it);
            uden.insert(rec.Konto);
        }
    }
    // The lists as they were before the run.
    void tilbage() {
        for (auto it = aendringer.rbegin(); it != aendringer.rend(); ++it) {
            TFakturaListe& l = std::get<0>(*it) ? koeb : salg;
            if (std::get<1>(*it) < l.size()) l.Saet(std::get<1>(*it), std::get<2>(*it));
        }
        aendringer.clear();
        forfaldne.clear();
        uden.clear();
        forfaldDag.reset();
        if (salg.size() > salgFoer) salg.resize(salgFoer);
        if (koeb.size() > koebFoer) koeb.resize(koebFoer);
    }
};

qint64 statusTal(const QString& mappe, const QString& noegle, bool& ok) {
    qint64 v = 0;
    ok = TryStrToInt64(LaesStatusVaerdiIMappe(mappe, noegle).trimmed(), v);
    return v;
}

void begynd(Arbejde& a, TBilagsbogfoering& k) {
    bool ok = false;
    a.id = static_cast<quint16>(TekstTilHeltal(LaesStatusVaerdiIMappe(k.Bogf.Mappe, QStringLiteral("Id")), 0));
    a.hoejeste = statusTal(k.Bogf.Mappe, QStringLiteral("HoejesteFak"), ok);
    if (!ok) {
        // No usable key: the highest number issued, stored with the run.
        a.hoejeste = a.salg.Hoejeste();
        a.hoejesteSat = true;
    }
}

qint64 naesteFakturanr(Arbejde& a, int art, TBilagsbogfoering& k) {
    const bool koeb = erKoeb(art);
    if (koeb ? !a.sidsteKoebSat : !a.sidsteSalgSat)
        return NaesteFakturanr(art, k.Bogf.Egenskaber->SidsteFaktura, k.Bogf.Mappe, a.salg, a.koeb,
                               k.NaesteFakturanrMedNytAar);
    const qint64 n = (koeb ? a.sidsteKoeb : a.sidsteSalg) + 1;
    return k.NaesteFakturanrMedNytAar ? k.NaesteFakturanrMedNytAar(art, n) : n;
}

void retDato(TFakturaRec& rec, const TBilagsbogfoering& k, const QString& gruppe) {
    rec.Dato = k.IDag;
    if (k.Forfaldsdato) rec.Forfald = k.Forfaldsdato(QStringLiteral("DebGrp\\") + gruppe, k.IDag);
}

// A sales document's number and date: a number the documents already hold is refused, a date
// before the previous invoice's or other than today's is offered to be set to today. False when
// refused or cancelled (fejl set for a refusal).
bool tjekSalgsnrOgDato(TFakturaRec& rec, TBilagsbogfoering& k, Arbejde& a, const QString& debGruppe, QString& fejl) {
    const RegnskabsEgenskaber& e = *k.Bogf.Egenskaber;
    // A number the documents already hold is refused whatever the stored highest number says.
    if (FakturanrFindes(rec.Fakturanr, a.salg)) {
        fejl = txt::Udfyld(txt::FakturanrBrugt(), {QString::number(rec.Fakturanr)});
        return false;
    }
    TFakturaRec forrige;
    FindFakturaKopi(rec.Fakturanr - 1, a.salg, forrige);
    const QString t0 = titel(k, rec);
    if (rec.Fakturanr >= 2 && forrige.Fakturanr == rec.Fakturanr - 1 && forrige.Dato > rec.Dato) {
        const int svar = spoerg(k,
                                t0 + QStringLiteral(":\r") + txt::FakturadatoFoerSidste() + QStringLiteral("\r\r") +
                                    txt::Udfyld(txt::RetDatoSpoergsmaal(), {txt::Produktnavn()}),
                                txt::DatoOverskrift(), MB_YESNO | MB_ICONINFORMATION);
        if (svar == IDYES) {
            retDato(rec, k, debGruppe);
        } else {
            if (!e.TilladKronologibrud) return false;
            if (spoerg(k,
                       txt::FakturadatoFoerSidste() + QStringLiteral("\r") + txt::StridMedRegler() +
                           QStringLiteral("\r\r") + txt::OenskerDuAtFortsaette(),
                       txt::Advarsel(), MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES)
                return false;
        }
    } else if (rec.Dato != k.IDag) {
        const int svar =
            spoerg(k,
                   t0 + QStringLiteral(":\r") +
                       txt::Udfyld(txt::FakturaDateretAndenDag(), {DateToStr(rec.Dato)}) +
                       QStringLiteral("\r\r") + txt::Udfyld(txt::RetDatoSpoergsmaal(), {txt::Produktnavn()}),
                   txt::DatoOverskrift(), MB_YESNOCANCEL | MB_ICONQUESTION);
        if (svar != IDYES && svar != IDNO) return false;
        if (svar == IDYES) retDato(rec, k, debGruppe);
    }
    return true;
}

// The account the document is posted against: the cash account of a cash sale (asked first; No
// makes it a sale on account), else the card group's collective account. False when refused or
// cancelled.
bool findModkonto(TFakturaRec& rec, QString& kassekonto, TBilagsbogfoering& k, quint32 kortnr, const QString& gruppe,
                  QString& modkonto, QString& fejl) {
    const bool koeb = erKoeb(rec.Type);
    const QString kortord = koeb ? QStringLiteral("kreditor") : QStringLiteral("debitor");
    const QStringList kontoNavne = k.Bogf.Kontoplanen ? k.Bogf.Kontoplanen->kontoNavne() : QStringList();
    if (!kassekonto.isEmpty()) {
        qint64 nr = 0;
        const QString navn = TryStrToInt64(kassekonto.trimmed(), nr) ? KontoNavn(kontoNavne, nr) : QString();
        // "Ja" posts a payment besides the invoice: Return answers "Nej", a sale on account.
        const int svar = spoerg(k,
                                titel(k, rec) + QStringLiteral(":\r") +
                                    txt::Udfyld(txt::KontantsalgSpoergsmaal(), {kassekonto, navn}),
                                txt::Kontantsalg(), MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2);
        if (svar != IDYES && svar != IDNO) return false;
        if (svar == IDNO) kassekonto.clear();
    }
    if (!kassekonto.isEmpty()) {
        qint64 nr = 0;
        if (!TryStrToInt64(kassekonto.trimmed(), nr)) {
            fejl = txt::UgyldigBetalingskonto();
            return false;
        }
        if (!KontoFindes(kontoNavne, nr)) {
            fejl = txt::Udfyld(txt::BetalingskontoFindesIkke(), {QString::number(nr)});
            return false;
        }
        modkonto = QString::number(nr);
    } else {
        QString samle;
        if (koeb)
            KreditorSamlekontoForKort(k.Kort.KortListe, k.Ini, kortnr, samle);
        else
            DebitorSamlekontoForKort(k.Kort.KortListe, k.Ini, kortnr, samle);
        qint64 nr = 0;
        if (!TryStrToInt64(samle.trimmed(), nr)) {
            fejl = txt::Udfyld(txt::UgyldigSamlekonto(), {kortord, gruppe});
            return false;
        }
        if (!KontoFindes(kontoNavne, nr)) {
            fejl = txt::Udfyld(txt::SamlekontoFindesIkke(), {QString::number(nr), kortord, gruppe});
            return false;
        }
        modkonto = QString::number(nr);
    }
    return true;
}

// A credit note's offset invoice: asked for when none is given, then it must be the card's;
// another currency or amount is asked about. modIndeks is its place in the list, -1 for none.
// False when refused or cancelled.
bool findModregning(const TFakturaRec& rec, QString modregning, TBilagsbogfoering& k, Arbejde& a, int& modIndeks,
                    QString& fejl) {
    BeskedSvarer& svarer = k.Bogf.Svarer;
    const int art = rec.Type;
    const QString kortord = erKoeb(art) ? QStringLiteral("kreditor") : QStringLiteral("debitor");
    modIndeks = -1;
    if (modregning.isEmpty()) {
        const int svar = spoerg(k, txt::AngivModsvarendeFaktura(), txt::Kreditnota(), MB_YESNOCANCEL | MB_ICONQUESTION);
        if (svar != IDYES && svar != IDNO) return false;
        if (svar == IDYES &&
            !svarer.IndBoks(txt::ModsvarFaktura(), txt::ModsvarFakturaPrompt(), txt::OK(), txt::Annuller(),
                            modregning))
            return false;
    }
    if (!modregning.isEmpty()) {
        qint64 nr = 0;
        if (!TryStrToInt64(modregning.trimmed(), nr)) {
            fejl = txt::FakturanrSkalVaereTal();
            return false;
        }
        if (nr != 0 && nr >= std::numeric_limits<qint32>::min() && nr <= std::numeric_limits<qint32>::max())
            modIndeks = a.liste(art).Nr(qint32(nr));
        if (modIndeks < 0) {
            fejl = txt::Udfyld(txt::ModsvarFindesIkke(), {txt::Produktnavn(), QString::number(nr)});
            return false;
        }
        const TFakturaRec& mod = a.liste(art)[size_t(modIndeks)];
        if (mod.Konto != rec.Konto) {
            fejl = txt::Udfyld(txt::ModsvarAndenKort(), {QString::number(nr), kortord});
            return false;
        }
        if (mod.Valuta != rec.Valuta &&
            spoerg(k,
                   txt::Udfyld(txt::ModsvarAndenValuta(), {rec.Valuta, mod.Valuta, txt::OenskerDuAtFortsaette()}),
                   txt::ModsvarFaktura(), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
            return false;
        if (rec.Brutto != mod.Saldo &&
            spoerg(k,
                   txt::Udfyld(txt::ModsvarAndetBeloeb(), {FormatAmount(rec.Brutto), FormatAmount(mod.Saldo),
                                                           txt::OenskerDuAtFortsaette()}),
                   txt::ModsvarFaktura(), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
            return false;
    }
    return true;
}

// Settles the credit note's offset invoice by what the note can take; the note keeps the rest.
// Every header with the offset number is settled, as UdlignFaktura does, from the first on.
void udlignModregning(TFakturaRec& rec, int modIndeks, Arbejde& a) {
    const int art = rec.Type;
    const bool koeb = erKoeb(art);
    const TFakturaRec& mod = a.liste(art)[size_t(modIndeks)];
    const qint64 s = mod.Saldo;
    const qint64 b = rec.Brutto;
    qint64 beloeb = 0;
    if (s < b) {
        beloeb = s;
        rec.Saldo = b - s;
    } else {
        beloeb = b;
        rec.Saldo = 0;
    }
    if (rec.Kurs != 100) beloeb = iGrundvaluta(beloeb, rec.Kurs);
    for (const size_t i : a.liste(art).MedNr(mod.Fakturanr)) {
        TFakturaRec udlignet = a.liste(art)[i];
        UdlignBilag(udlignet, art == 1 ? -beloeb : beloeb);
        a.saet(art, i, udlignet);
        a.tillaeg.Bilag.emplace_back(koeb ? QStringLiteral("fakturaer_k.dat") : QStringLiteral("fakturaer_s.dat"),
                                     udlignet);
        a.tillaeg.Plads.push_back(qint64(i));
    }
}

// Steps up to the rows of one document; on true the document's rows, records and counters are in
// the working state. Gives false with fejl on a refusal.
bool forbered(TFakturaRec& rec, const QString& linjer, QString modregning, QString kassekonto, TBilagsbogfoering& k,
              Arbejde& a, QString& fejl) {
    const RegnskabsEgenskaber& e = *k.Bogf.Egenskaber;
    const RegnskabsTilstand& t = *k.Bogf.Tilstand;
    BeskedSvarer& svarer = k.Bogf.Svarer;
    const int art = rec.Type;
    if (art == 12) {
        fejl = txt::TilbudKanIkkeBogfoeres();
        return false;
    }
    if (e.DatoLaas > rec.Dato) {
        fejl = txt::Udfyld(txt::RegnskabSpaerret(), {DateToStr(e.DatoLaas)});
        return false;
    }
    fejl = txt::AnnulleretAfBruger();
    const bool koeb = erKoeb(art);
    const QString kortord = koeb ? QStringLiteral("kreditor") : QStringLiteral("debitor");
    const QString gruppeord = koeb ? QStringLiteral("kreditorgruppe") : QStringLiteral("debitorgruppe");
    quint32 kortnr = 0;
    const int kortIndeks = FindKortVedDebKredNr(k.Kort.KortListe, rec.Konto, &kortnr);
    const QStringList kort = kortIndeks >= 0 ? KortFelter(k.Kort.KortListe[kortIndeks]) : QStringList();

    if (art == 0 && kortIndeks >= 0) {
        if (kort[KfSpaerret] == QLatin1String("1")) {
            fejl = txt::DebitorLaast();
            return false;
        }
        const qint64 saldo = StrToInt64Lenient(kort[KfDebSaldo]);
        if (k.AdvarDebitorsaldo && saldo > 0) {
            const qint64 forfalden = a.forfalden(rec.Konto, k.IDag);
            if (spoerg(k,
                       txt::Udfyld(txt::DebitorsaldoAdvarsel(), {kort[KfNavn], FormatAmount(saldo),
                                                                 FormatAmount(forfalden), txt::OenskerDuAtFortsaette()}),
                       txt::Advarsel(), MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES)
                return false;
        }
    }
    if (rec.Fakturanr == 0) rec.Fakturanr = static_cast<qint32>(naesteFakturanr(a, art, k));

    QString debGruppe;
    if (kortIndeks >= 0) DebitorgruppeForKort(k.Kort.KortListe, k.Ini, kortnr, debGruppe);
    if (!koeb && !tjekSalgsnrOgDato(rec, k, a, debGruppe, fejl)) return false;
    if (t.RegnskabAfsluttet) {
        svarer.Besked(txt::RegnskabAfsluttetDebKred(), txt::Fejl(), MB_OK | MB_ICONWARNING);
        return false;
    }
    if (kortIndeks < 0) {
        fejl = txt::Udfyld(txt::IngenGyldigKort(), {kortord});
        return false;
    }
    QString gruppe;
    if (koeb)
        KreditorgruppeForKort(k.Kort.KortListe, k.Ini, kortnr, gruppe);
    else
        gruppe = debGruppe;
    if (gruppe.isEmpty()) {
        fejl = txt::Udfyld(txt::IkkeMedlemAfGruppe(), {kortord, gruppeord});
        return false;
    }
    if (rec.Dato < e.Start || rec.Dato > e.Slut) {
        fejl = txt::FakturadatoUdenforPerioden();
        return false;
    }
    if (rec.Forfald < rec.Dato) {
        fejl = txt::ForfaldFoerUdstedelse();
        return false;
    }
    if (rec.Dato > k.IDag) {
        fejl = txt::Udfyld(txt::FakturaFremdateret(), {DateToStr(rec.Dato)});
        return false;
    }
    // A header whose lines are gone (a lines file cut or emptied) would post its amount to the card
    // with nothing against it in the ledger.
    if (rec.Brutto != 0 && !harBeloebslinjer(k, linjer)) {
        fejl = txt::Udfyld(txt::BeloebUdenLinjer(), {FormatAmount(rec.Brutto)});
        return false;
    }
    if (k.TjekLinjer && !k.TjekLinjer(linjer, rec, fejl)) return false;
    fejl = txt::AnnulleretAfBruger();

    QString modkonto;
    if (!findModkonto(rec, kassekonto, k, kortnr, gruppe, modkonto, fejl)) return false;

    // A credit note and the invoice it offsets.
    int modIndeks = -1;
    if ((art == 1 || art == 3) && !findModregning(rec, modregning, k, a, modIndeks, fejl)) return false;
    if (koeb && rec.KredFakNr == 0 &&
        spoerg(k, txt::Udfyld(txt::KreditorBilagsnrMangler(), {txt::OenskerDuAtFortsaette()}),
               txt::KreditorBilagsnummer(), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return false;

    if (modIndeks >= 0)
        rec.Kurs = a.liste(art)[modIndeks].Kurs;
    else if (k.HentKurs)
        rec.Kurs = k.HentKurs(rec.Valuta);
    if (!(rec.Kurs > 0)) rec.Kurs = 100;

    // The rows, under the next transaction line Id.
    const quint16 id = static_cast<quint16>(a.id + 1);
    QStringList rows;
    if (!BilagTilKladdelinjer(rows, rec, id, modkonto, linjer, k, fejl)) {
        if (fejl.isEmpty() || fejl == txt::AnnulleretAfBruger()) fejl = txt::Udfyld(QStringLiteral("%s.)"), {txt::Fejl()});
        return false;
    }
    a.id = id;
    a.rows += rows;

    // The debtor/creditor record; a cash sale's payment follows at once.
    const quint32 konto = static_cast<quint32>(koeb ? KreditornrForKort(k.Kort.KortListe, kortnr)
                                                     : DebitornrForKort(k.Kort.KortListe, kortnr));
    a.tillaeg.DebKred.push_back(BilagTilPostering(0, rec, id, konto));
    const bool kontant = !kassekonto.isEmpty();
    if (kontant) {
        TFakturaRec betaling = rec;
        betaling.Brutto = -rec.Brutto;
        betaling.Moms = -rec.Moms;
        a.tillaeg.DebKred.push_back(BilagTilPostering(0, betaling, id, konto));
        rec.Saldo = 0;
    }
    a.kort.emplace_back(rec, kontant);

    // The offset invoice's open amount; the credit note keeps what it did not use.
    if (modIndeks >= 0) udlignModregning(rec, modIndeks, a);

    // The numbers used.
    if (koeb) {
        a.sidsteKoeb = rec.Fakturanr;
        a.sidsteKoebSat = true;
    } else {
        a.sidsteSalg = rec.Fakturanr;
        a.sidsteSalgSat = true;
        if (rec.Fakturanr > a.hoejeste) {
            a.hoejeste = rec.Fakturanr;
            a.hoejesteSat = true;
        }
    }
    if (a.foerste == 0 || rec.Dato < a.foerste) a.foerste = rec.Dato;
    if (rec.Dato > a.sidste) a.sidste = rec.Dato;

    // The header in its list, by id (a document not yet in the list is added).
    const size_t plads = a.opdater(art, rec);
    a.tillaeg.Bilag.emplace_back(koeb ? QStringLiteral("fakturaer_k.dat") : QStringLiteral("fakturaer_s.dat"), rec);
    a.tillaeg.Plads.push_back(qint64(plads));
    a.bogfoerte.push_back(rec);
    return true;
}

// Writes what was accepted in one run and puts the working state in place. False when the writing
// failed (told through svarer).
bool skriv(Arbejde& a, TBilagsbogfoering& k) {
    if (a.bogfoerte.empty()) return true;
    RegnskabsEgenskaber& e = *k.Bogf.Egenskaber;
    // The posting labels the run widens.
    auto dato = [](const QString& s) {
        double d = 0;
        return TryStrToFloat(s, d) ? d : 0.0;
    };
    const double foerste = dato(e.FoersteDato);
    const double sidste = dato(e.SidsteDato);
    const QString nyFoerste = (foerste == 0 || a.foerste < foerste) ? FloatToStr(a.foerste) : e.FoersteDato;
    const QString nySidste = (sidste == 0 || a.sidste > sidste) ? FloatToStr(a.sidste) : e.SidsteDato;
    const QString sidsteBF = FloatToStr(Now());
    auto& s = a.tillaeg.Status;
    s.emplace_back(QStringLiteral("Id"), QString::number(a.id));
    s.emplace_back(QStringLiteral("SidsteBF"), sidsteBF);
    s.emplace_back(QStringLiteral("FoersteDato"), nyFoerste);
    s.emplace_back(QStringLiteral("SidsteDato"), nySidste);
    if (a.sidsteSalgSat) s.emplace_back(QStringLiteral("SidsteFaktura"), QString::number(a.sidsteSalg));
    if (a.hoejesteSat) s.emplace_back(QStringLiteral("HoejesteFak"), QString::number(a.hoejeste));
    if (a.sidsteKoebSat) s.emplace_back(QStringLiteral("SidsteKoebsFak"), QString::number(a.sidsteKoeb));

    TBogfoeringsinfo info;
    const TSkrivResultat res = SkrivBilagsposteringer(a.rows, info, k.Bogf, a.tillaeg);
    if (!res.ok) return false;

    // Every record is written: the documents stay as the run changed them; the cards and the
    // counters in memory follow.
    a.beholdt = true;
    for (const auto& [rec, kontant] : a.kort)
        OpdaterKortEfterBilag(k.Kort, rec, kontant);
    e.Id = a.id;
    e.SidsteBF = sidsteBF;
    e.FoersteDato = nyFoerste;
    e.SidsteDato = nySidste;
    if (a.sidsteSalgSat) e.SidsteFaktura = QString::number(a.sidsteSalg);
    try {
        FuldfoerBilagsskrivning(k.Bogf, res, a.tillaeg, k.GemKort);
    } catch (const KvistError& fejl) {
        // Every record is in place; the marker completes the rest at the next opening or posting.
        LogFejl(fejl.message());
        k.Bogf.Svarer.Besked(txt::Udfyld(txt::BilagBogfoertIkkeFaerdig(), {fejl.message()}), txt::Fejl(),
                             MB_OK | MB_ICONERROR);
    }
    // The linked next year's counters follow (its own files; told when they cannot be written).
    if (k.OpdaterTaellerINytAar) {
        if (a.sidsteSalgSat) k.OpdaterTaellerINytAar(QStringLiteral("SidsteFaktura"), a.sidsteSalg);
        if (a.hoejesteSat) k.OpdaterTaellerINytAar(QStringLiteral("HoejesteFak"), a.hoejeste);
        if (a.sidsteKoebSat) k.OpdaterTaellerINytAar(QStringLiteral("SidsteKoebsFak"), a.sidsteKoeb);
    }
    return true;
}

bool kanSkrive(TBilagsbogfoering& k, QString& fejl) {
    if (!k.Bogf.Egenskaber || !k.Bogf.Tilstand) {
        fejl = QStringLiteral("Bogføringen kender ikke regnskabets egenskaber og status.");
        return false;
    }
    if (!KanBogfoere(k.Bogf)) {
        fejl = txt::AnnulleretAfBruger();
        return false;
    }
    return true;
}

// A step of the posting of marked documents that stops the whole run when it fails: false when it
// does, a fault it throws shown.
bool trinLykkes(TBilagsbogfoering& k, const std::function<bool()>& trin) {
    try {
        return trin();
    } catch (const KvistError& f) {
        k.Bogf.Svarer.Besked(f.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
        return false;
    }
}

} // namespace

QString BilagTekst(const TFakturaRec& rec, const QString& kortnavn) {
    const QString kb = rec.KredFakNr == 0 ? QString() : QStringLiteral("KB%1").arg(rec.KredFakNr);
    QString t;
    switch (rec.Art()) {
    case Bilagsart::Salgskreditnota: t = QStringLiteral("K%1 %2").arg(rec.Fakturanr).arg(kortnavn); break;
    case Bilagsart::Koebsfaktura: t = QStringLiteral("KF%1/%2 %3").arg(rec.Fakturanr).arg(kb, kortnavn); break;
    case Bilagsart::Koebskreditnota: t = QStringLiteral("KK%1/%2 %3").arg(rec.Fakturanr).arg(kb, kortnavn); break;
    default: t = QStringLiteral("F%1 %2").arg(rec.Fakturanr).arg(kortnavn); break;
    }
    return t.left(40);
}

bool BilagTilKladdelinjer(QStringList& rows, const TFakturaRec& rec, quint16 linjeId, const QString& modkonto,
                          const QString& linjer, const TBilagsbogfoering& k, QString& fejl) {
    const RegnskabsEgenskaber& e = *k.Bogf.Egenskaber;
    const bool ingenMoms = e.IngenMoms() || (k.Bogf.Tilstand && k.Bogf.Tilstand->IngenMoms);
    QString kortnavn;
    const int ki = FindKortVedDebKredNr(k.Kort.KortListe, rec.Konto);
    if (ki >= 0) kortnavn = KortFelter(k.Kort.KortListe[ki])[KfNavn];
    const QString tekst = BilagTekst(rec, kortnavn);
    QStringList skabelon{FloatToStr(rec.Dato), QString(), tekst, QString(), QString(), QString(), QString(),
                         QString(), QString::number(linjeId), QString()};
    const bool negativ = rec.erModsatFortegn();
    auto beloebTekst = [negativ](qint64 n) { return FormatAmount(negativ ? -n : n); };
    auto kontoFindes = [&k](qint64 nr) {
        return k.Bogf.Kontoplanen && KontoFindes(k.Bogf.Kontoplanen->kontoNavne(), nr);
    };

    QStringList nye;
    qint64 total = 0;
    qint64 momskonto = 0;
    QString sidsteKonto, sidsteKode;
    for (const QString& linje : LeesKommatekst(linjer)) {
        const QStringList f = LeesKommatekst(linje);
        if (erTekstlinje(k, f)) continue;
        qint64 n = f.size() > 9 ? TryParseAmount(f[8]).value_or(0) : 0;
        n = iGrundvaluta(n, rec.Kurs);
        QStringList row = skabelon;
        row[5] = f.value(2);
        QString kode;
        qint64 konto = 0;
        if (TryStrToInt64(f.value(2).trimmed(), konto) && k.Bogf.Kontoplanen)
            KontoMomskode(*k.Bogf.Kontoplanen, konto, kode);
        kode = kode.trimmed();
        row[6] = kode;
        if (!ingenMoms && !kode.isEmpty()) {
            if (ErMomsAfKoebIUdlandet(e.Moms, kode)) {
                if (momskonto == 0) {
                    const MomskontoSvar s = MomskontoForKodeSvar(e.Moms, QStringLiteral("*") + kode, kontoFindes);
                    if (s.konto == 0) {
                        k.Bogf.Svarer.Besked(s.fejl, txt::Fejl(), MB_OK | MB_ICONERROR);
                        fejl.clear();
                        return false;
                    }
                    momskonto = s.konto;
                }
            } else {
                qint64 r = 0;
                try {
                    r = MomssatsForKode(e.Moms, ingenMoms, kode, rec.Dato);
                } catch (const MomssatsFejl& m) {
                    fejl = m.message();
                    return false;
                }
                if (r > 0) {
                    n = plus(n, moms(n, r));
                    if (momskonto == 0) {
                        const MomskontoSvar s = MomskontoForKodeSvar(e.Moms, kode, kontoFindes);
                        if (s.konto == 0) {
                            k.Bogf.Svarer.Besked(s.fejl, txt::Fejl(), MB_OK | MB_ICONERROR);
                            fejl.clear();
                            return false;
                        }
                        momskonto = s.konto;
                    }
                }
            }
        }
        total = plus(total, n);
        row[4] = beloebTekst(n);
        row[9] = f.value(13);
        if (e.BilagLineAsBookingText) row[2] = (foersteOrd(tekst) + QLatin1Char(' ') + f.value(1)).left(40);
        sidsteKonto = row[5];
        sidsteKode = row[6];
        nye.append(SkrivKommatekst(row));
    }
    const qint64 g = iGrundvaluta(rec.Brutto, rec.Kurs);
    if (g != total) {
        QStringList row = skabelon;
        row[2] = (foersteOrd(tekst) + QLatin1Char(' ') + QStringLiteral("øredifference")).left(40);
        row[4] = beloebTekst(g - total);
        if (rec.Kurs == 100 && momskonto != 0) {
            row[5] = QString::number(momskonto);
        } else {
            row[5] = sidsteKonto;
            row[6] = sidsteKode;
        }
        if (row[5].isEmpty()) row[5] = modkonto; // no line row at all: the difference stays on the contra account
        nye.append(SkrivKommatekst(row));
    }
    QStringList mod = skabelon;
    mod[4] = beloebTekst(-g);
    mod[5] = modkonto;
    nye.append(SkrivKommatekst(mod));
    rows += nye;
    return true;
}

TPostering BilagTilPostering(quint32 nr, const TFakturaRec& rec, quint16 id, quint32 konto) {
    TPostering p;
    p.Dato = rec.Dato;
    p.Bilagsnr = 0;
    switch (rec.Art()) {
    case Bilagsart::Salgskreditnota: p.setTekst(QStringLiteral("K%1").arg(rec.Fakturanr)); break;
    case Bilagsart::Koebsfaktura: p.setTekst(QStringLiteral("KF%1/KB%2").arg(rec.Fakturanr).arg(rec.KredFakNr)); break;
    case Bilagsart::Koebskreditnota: p.setTekst(QStringLiteral("KK%1/KB%2").arg(rec.Fakturanr).arg(rec.KredFakNr)); break;
    default: p.setTekst(QStringLiteral("F%1").arg(rec.Fakturanr)); break;
    }
    p.Konto = static_cast<qint32>(konto);
    const bool negativ = rec.erModsatFortegn();
    p.Beloeb = iGrundvaluta(rec.Brutto, rec.Kurs);
    p.Moms = iGrundvaluta(rec.Moms, rec.Kurs);
    if (negativ) {
        p.Beloeb = -p.Beloeb;
        p.Moms = -p.Moms;
    }
    p.Nr = nr;
    p.Id = id;
    p.Sag = 0;
    return p;
}

qint64 ForfaldenDebitorsaldo(const TFakturaListe& salg, quint32 debitor, double dato) {
    qint64 sum = 0;
    for (const size_t i : salg.Konto(debitor))
        sum = plus(sum, forfaldenDel(salg[i], debitor, dato));
    return sum;
}

bool BogfoerBilag(TFakturaRec& rec, const QString& linjer, QString modregning, QString kassekonto,
                  TBilagsbogfoering& k, QString& fejl, const std::function<void()>& foerSkrivning) {
    try {
        if (!kanSkrive(k, fejl)) return false;
        Arbejde a(k);
        begynd(a, k);
        TFakturaRec kopi = rec;
        if (!forbered(kopi, linjer, std::move(modregning), std::move(kassekonto), k, a, fejl)) return false;
        a.tillaeg.FoerSkrivning = foerSkrivning;
        if (!skriv(a, k)) {
            fejl = txt::BogfoeringMislykkedes();
            return false;
        }
        rec = kopi;
        return true;
    } catch (const AbortError&) {
        fejl = txt::AnnulleretAfBruger();
        return false;
    } catch (const KvistError& f) {
        fejl = f.message();
        return false;
    }
}

TMarkeretResultat BogfoerMarkeredeBilag(const std::vector<TFakturaRec>& valgte,
                                        const std::function<QString(const TFakturaRec&)>& hentLinjer,
                                        TBilagsbogfoering& k, const std::function<bool(int nr, int antal)>& fremdrift) {
    TMarkeretResultat res;
    QString fejl;
    if (!trinLykkes(k, [&] {
            return kanSkrive(k, fejl) &&
                   TjekRegnskab(k.Bogf.Mappe, false, k.Bogf.Svarer, Skadesoegning::Stoerrelser);
        })) {
        res.SkrivFejlet = true;
        return res;
    }
    Arbejde a(k);
    begynd(a, k);
    const int antal = static_cast<int>(valgte.size());
    for (int i = 0; i < antal; ++i) {
        if (fremdrift && !fremdrift(i, antal)) {
            // Stopped by the user: each document not reached that the run would have posted is
            // named, as one it was refused.
            res.Stoppet = true;
            for (int j = i; j < antal; ++j)
                if (valgte[static_cast<size_t>(j)].Fakturanr == 0)
                    res.Rapport += QStringLiteral("\r\n- %1. %2").arg(titel(k, valgte[static_cast<size_t>(j)]),
                                                                      txt::AnnulleretAfBruger());
            break;
        }
        TFakturaRec rec = valgte[static_cast<size_t>(i)];
        if (rec.Fakturanr != 0) continue; // posted already: skipped without a word
        // A refused document leaves the working state as it was: forbered changes it only once the
        // document's rows are made.
        bool ok = false;
        QString linjer;
        try {
            linjer = hentLinjer(rec);
            ok = forbered(rec, linjer, QString(), QString(), k, a, fejl);
        } catch (const AbortError&) {
            fejl = txt::AnnulleretAfBruger();
        } catch (const KvistError& f) {
            fejl = f.message();
        }
        if (!ok) {
            res.Rapport += QStringLiteral("\r\n- %1. %2").arg(titel(k, valgte[static_cast<size_t>(i)]), fejl);
        }
    }
    if (!trinLykkes(k, [&] { return skriv(a, k); })) {
        res.SkrivFejlet = true;
        return res;
    }
    res.Bogfoerte = std::move(a.bogfoerte);
    return res;
}

QString IkkeBogfoerteBilagTekst(const QString& rapport) {
    if (rapport.isEmpty()) return {};
    return txt::Udfyld(txt::IkkeBogfoerteBilag(), {txt::Produktnavn(), rapport});
}

QString BilagsBetegnelse(int antal, int art) {
    const bool kreditnota = art == 1 || art == 3;
    if (antal == 1) return kreditnota ? txt::Kreditnotaen() : txt::Fakturaen();
    return QStringLiteral("%1 %2").arg(antal).arg(kreditnota ? txt::Kreditnotaer() : txt::Fakturaer());
}

QString MarkeredeBilagsBetegnelse(const std::vector<TFakturaRec>& markerede) {
    int fakturaer = 0, kreditnotaer = 0;
    for (const TFakturaRec& r : markerede) {
        if (r.Fakturanr != 0 || r.erTilbud()) continue;
        ++(r.erKreditnota() ? kreditnotaer : fakturaer);
    }
    if (fakturaer == 0 && kreditnotaer == 0) return {};
    if (kreditnotaer == 0) return BilagsBetegnelse(fakturaer, 0);
    if (fakturaer == 0) return BilagsBetegnelse(kreditnotaer, 1);
    return txt::Udfyld(txt::BilagsartOg(), {BilagsBetegnelse(fakturaer, 0), BilagsBetegnelse(kreditnotaer, 1)});
}

bool BekraeftBogfoering(int antal, int art, bool spoerg, BeskedSvarer& svarer) {
    if (!spoerg) return true;
    return svarer.Besked(txt::Udfyld(txt::OenskerDuAtBogfoere(), {BilagsBetegnelse(antal, art)}), txt::BogfoerTitel(),
                         MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
}

} // namespace kvist

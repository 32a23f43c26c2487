#include "documents/orders.h"

#include <algorithm>

#include "cards_items/card_file.h"
#include "cards_items/item_file.h"
#include "cards_items/item_lists.h"
#include "cards_items/item_records.h"
#include "cards_items/webshop_queue.h"
#include "foundation/amounts.h"
#include "foundation/calendar.h"
#include "foundation/comma_text.h"
#include "foundation/dates.h"
#include "foundation/errors.h"
#include "documents/document_lines.h"
#include "documents/lines_texts.h"
#include "foundation/ini_text.h"
#include "foundation/message_box.h"
#include "foundation/paths.h"
#include "foundation/text_file.h"
#include "foundation/text_helpers.h"
#include "foundation/text_lists.h"
#include "ledger/posting_engine.h"
#include "sets/currency.h"
#include "sets/set_files.h"
#include "sets/set_properties.h"

#include <limits>

namespace kvist {

namespace {

bool ikkeAngivet(const QString& felt) {
    return felt == QString(kIkkeAngivet);
}

// A row field with "¤" read as empty.
QString angivet(const QString& felt) {
    return ikkeAngivet(felt) ? QString() : felt;
}

double idag(const TOrdreKontekst& k) {
    return k.Idag != 0 ? k.Idag : Today();
}

// A typed date completed against a reference day; nothing when it is no date.
std::optional<double> dato(const QString& tekst, double reference) {
    QString t = tekst.trimmed();
    if (t.isEmpty() || ikkeAngivet(t)) return std::nullopt;
    double d = 0;
    if (!CompleteDateText(t, reference) || !TryStrToDate(t, d)) return std::nullopt;
    return d;
}

// Index of the card with a debtor or creditor number; -1 when none.
int kortForDebKredNr(const QStringList& kort, qint64 nr) {
    if (nr == 0) return -1;
    for (int i = 0; i < kort.size(); ++i) {
        for (int f : {19, 20}) {
            qint64 v = 0;
            if (TryStrToInt64(HentFelt(kort.at(i), f), v) && v == nr) return i;
        }
    }
    return -1;
}

// The document collected from consecutive rows.
struct TSamling {
    QString kort, noegle;
    quint32 kredFakNr = 0;
    quint32 konto = 0;
    QString gruppe;
    QStringList kortFelter; // empty when the card was not found
    QString adresse, leveringsadresse;
    std::array<QString, 3> tekst678;
    std::array<QString, 6> bruger;
    QStringList noter;
    double dato = 0, forfald = 0;
    QString valuta;
    int sprog = 0;
    QStringList linjer;
};

} // namespace

double BeregnForfaldsdato(const TIniStrList& ini, const QString& gruppesektion, double dato) {
    const int dage = ini.ReadInteger(gruppesektion, QStringLiteral("Antal dage"), 0);
    const int maaneder = ini.ReadInteger(gruppesektion, QString::fromUtf8("Måneder"), 0);
    double forfald = 0;
    if (maaneder > 0) {
        int aar = 0, maaned = 0, dag = 0;
        DecodeDate(dato, aar, maaned, dag);
        const int m = maaned - 1 + maaneder;
        forfald = EncodeDate(aar + m / 12, m % 12 + 1, 1) + dage - 1;
    } else {
        forfald = static_cast<double>(static_cast<qint64>(dato)) + dage;
    }
    if (ini.ReadBool(gruppesektion, QStringLiteral("Hverdag"), true)) {
        // Day serial 1 (31 December 1899) was a Sunday.
        const auto weekend = [](double d) {
            const qint64 ugedag = ((static_cast<qint64>(d) - 1) % 7 + 7) % 7; // 0 Sunday
            return ugedag == 0 || ugedag == 6;
        };
        for (int vagt = 0; vagt < 60 && (weekend(forfald) || IsHoliday(forfald)); ++vagt)
            forfald += 1;
    }
    return forfald;
}

TFakturaRec BygFakturaRec(quint32 konto, quint32 kredFakNr, double dato, double forfald, qint64 brutto, qint64 moms,
                          int sprog, const QString& valuta, int art, TOrdreKontekst& k) {
    TFakturaRec r;
    r.Fakturanr = 0;
    TFakturaListe tom;
    TFakturaListe& liste = ErKoebsside(art) ? (k.Koebsbilag ? *k.Koebsbilag : tom) : (k.Salgsbilag ? *k.Salgsbilag : tom);
    r.Id = NaesteBilagId(art, k.Mappe, k.NytAarMappe, liste);
    // A stale stored id never gives a document the id of one already in the list.
    for (const TFakturaRec& b : liste)
        if (b.Id >= r.Id && b.Id < std::numeric_limits<qint32>::max()) r.Id = b.Id + 1;
    r.KredFakNr = kredFakNr;
    r.Dato = dato;
    r.Forfald = forfald;
    r.Brutto = brutto;
    r.Moms = moms;
    r.Saldo = brutto;
    r.Sprog = static_cast<quint8>(sprog < 0 || sprog > 255 ? 0 : sprog);
    r.Valuta = valuta.left(3);
    r.Kurs = k.Linjer.HentKurs ? k.Linjer.HentKurs(r.Valuta) : 100.0;
    r.Konto = konto;
    r.Type = static_cast<quint8>(art);
    r.Flag = k.FakturaInklMoms ? 0x02 : 0;
    return r;
}

namespace {

// Whether a document's lines name an activity (line field 14).
bool navnerAktivitet(const QString& linjer) {
    for (const QString& l : LeesKommatekst(linjer))
        if (!HentFelt(l, 14).trimmed().isEmpty()) return true;
    return false;
}

} // namespace

TBilagsfoelger BeregnBilagsfoelger(const std::vector<TBilagsreservation>& reservationer,
                                   std::vector<TAktivitetsskift> aktiviteter, TOrdreKontekst& k, BeskedSvarer& svarer) {
    TBilagsfoelger f;
    if (k.Varer) {
        VareLister kopi = *k.Varer;
        TLagerKontekst lager = k.Lager;
        // The linked next year's items are changed once the step is done, not on the copy.
        if (k.Lager.NytAar) lager.NytAar = [&f](const QList<TLagerAendring>& a) { f.NytAar += a; };
        for (const TBilagsreservation& r : reservationer) {
            if (r.Linjer.isEmpty()) continue;
            TLagerBilag b;
            b.Art = r.Art;
            b.Kurs = r.Kurs;
            b.Reserver = true;
            b.Negativ = r.Negativ;
            b.Stille = r.Stille;
            b.NytAar = bool(k.Lager.NytAar);
            try {
                OpdaterLagerForBilag(r.Linjer, b, kopi, lager, svarer);
            } catch (const ConversionError& e) {
                svarer.Besked(e.message(), QStringLiteral("Fejl"), MB_OK | MB_ICONERROR);
            }
        }
        if (kopi.VareListe != k.Varer->VareListe) {
            if (!kopi.WebshopSletninger.isEmpty()) {
                TilfoejFjernedeWebshopVarer(k.Mappe, kopi.WebshopSletninger);
                kopi.WebshopSletninger.clear();
            }
            // Written as GemVarer writes it, its record kept.
            f.Filer.push_back({QStringLiteral("varer.dat"), TekstfilBytes(kopi.VareListe), true});
            f.Varer = std::move(kopi);
        }
    }
    if (k.Aktivitetsfil) {
        bool navner = false;
        for (const TAktivitetsskift& a : aktiviteter)
            navner = navner || navnerAktivitet(a.GamleLinjer) || navnerAktivitet(a.NyeLinjer);
        if (navner)
            if (std::optional<TSaetfilSkrivning> fil = k.Aktivitetsfil(aktiviteter)) f.Filer.push_back(std::move(*fil));
    }
    f.Aktiviteter = std::move(aktiviteter);
    return f;
}

void AnvendBilagsfoelger(TBilagsfoelger& f, TOrdreKontekst& k) {
    if (f.Varer && k.Varer) *k.Varer = std::move(*f.Varer);
    f.Varer.reset();
    if (!f.NytAar.isEmpty() && k.Lager.NytAar) k.Lager.NytAar(f.NytAar);
    if (k.OpdaterAktiviteter)
        for (const TAktivitetsskift& a : f.Aktiviteter)
            k.OpdaterAktiviteter(a.Id, a.Fakturanr, a.GamleLinjer, a.NyeLinjer, a.Kreditnota, a.Faktureret);
}

QString GemBilagsaendring(const QString& mappe, bool koebsside, const std::vector<TSaetfilSkrivning>& filer,
                          const std::vector<std::pair<QString, QString>>& statusEfter,
                          const std::function<void()>& skrivStatus) {
    // Every file is written whole beside its own before the marker names it; nothing has changed
    // when that fails.
    StartBilagsaendring(mappe, koebsside, {}, false, filer, statusEfter);
    try {
        SkrivBilagsaendringensFiler(mappe, filer, false);
        if (skrivStatus) skrivStatus();
        SlutBilagsaendring(mappe);
    } catch (const KvistError& fejl) {
        // The change is finished as the next opening would, where the disk allows it now.
        try {
            AfgoerBilagsaendring(mappe);
        } catch (const KvistError&) {
        }
        return fejl.message();
    }
    return {};
}

void OpretBilag(const TFakturaRec& rec, const QString& linjer, const TFakturaTekster& tekster, TOrdreKontekst& k,
                BeskedSvarer& svarer, const std::vector<std::pair<QString, QString>>& statusMed) {
    // What the lines reserve and mark is worked out first; the files it changes are written with
    // the document's under the run marker, which names it: a program stopped part of the way
    // leaves no lines or texts that no header names, nor a reservation or a mark that no document
    // holds, as the next opening takes the whole making back.
    TAktivitetsskift skift;
    skift.Id = rec.Id;
    skift.NyeLinjer = linjer;
    skift.Kreditnota = rec.erArt(Bilagsart::Salgskreditnota);
    TBilagsfoelger foelger = BeregnBilagsfoelger({{linjer, rec.Type, rec.Kurs, false}}, {skift}, k, svarer);
    StartBilagsaendring(k.Mappe, ErKoebsside(rec.Type), {rec.Id}, true, foelger.Filer, statusMed);
    // The id, the lines and texts first, the header last, then the items and activities.
    TFakturaTekster t = tekster;
    t[3] = QString();
    BilagTekster egne;
    BilagTekster& bilagTekster = k.Tekster ? *k.Tekster : egne;
    try {
        if (k.GemSidsteBilagId) k.GemSidsteBilagId(rec.Type, rec.Id);
        GemFakturalinjer(rec.Id, rec.Type, k.Mappe, linjer);
        GemFakturaTekster(rec.Id, rec.Type, t, k.Mappe, bilagTekster);
        TilfoejFakturaPost(rec, FakturafilNavn(k.Mappe, rec.Type));
        SkrivBilagsaendringensFiler(k.Mappe, foelger.Filer, true);
        if (!statusMed.empty()) {
            NavnVaerdiListe status = NavnVaerdiListe::laes(FilIMappe(k.Mappe, kStatusFil));
            for (const auto& [noegle, vaerdi] : statusMed)
                status.saetVaerdi(noegle, vaerdi);
            status.gem(FilIMappe(k.Mappe, kStatusFil));
        }
        SlutBilagsaendring(k.Mappe);
    } catch (const KvistError&) {
        // The making is taken back as the next opening would, where the disk allows it now.
        BilagsTekstliste(rec.Type, bilagTekster).removeName(QString::number(rec.Id));
        try {
            AfgoerBilagsaendring(k.Mappe);
        } catch (const KvistError&) {
        }
        throw;
    }
    if (TFakturaListe* liste = ErKoebsside(rec.Type) ? k.Koebsbilag : k.Salgsbilag) liste->push_back(rec);
    AnvendBilagsfoelger(foelger, k);
}

QString OpretOrdrelinje(const QStringList& raekkeFelter, bool& stykliste, int art, const QString& valuta,
                        const TOrdreKontekst& k) {
    QStringList raekke = raekkeFelter;
    while (raekke.size() < kOrdrefelter)
        raekke.append(QString());
    QStringList l(kLinjefelter);
    for (int i = 0; i <= 6; ++i)
        l[i] = angivet(raekke.at(2 + i));
    l[13] = angivet(raekke.at(20));
    l[14] = angivet(raekke.at(21));
    l[15] = QString();

    const bool mangler = l.at(1).isEmpty() || l.at(5).isEmpty() || l.at(2).isEmpty() || l.at(4).isEmpty();
    if (!l.at(0).isEmpty() && mangler && k.Linjer.VareListe) {
        const int i = FindVare(*k.Linjer.VareListe, l.at(0));
        if (i >= 0) {
            QStringList vare = Varepostfelter(k.Linjer.VareListe->at(i));
            SaetVareIBilagslinje(vare, l, valuta, false, art == 2, k.Linjer);
            if (l.at(1).isEmpty()) l[1] = vare.at(1);
            if (l.at(4).isEmpty()) l[4] = vare.at(2);
            const QString brug = vare.at(24);
            if (!brug.isEmpty() && brug != QStringLiteral("0")) {
                if (brug.startsWith(u'1'))
                    l[11] = QStringLiteral("V1");
                else
                    stykliste = true;
            }
        }
    }
    BeregnBilagslinje(l, idag(k), k.Linjer);
    return SkrivKommatekst(l);
}

namespace {

qint32 opret(TSamling& s, int art, TOrdreKontekst& k, BeskedSvarer& svarer) {
    // The header's totals are the editor's: a line without an account (no VAT rate) counts in
    // none of them when VAT is computed per rate, so the document shows one total wherever it is seen.
    const bool momsLinjevis = k.Linjer.Egenskaber && k.Linjer.Egenskaber->MomsLinievis;
    const TBilagstotaler tot = BeregnBilagstotaler(SkrivKommatekst(s.linjer), momsLinjevis);
    const TFakturaRec rec = BygFakturaRec(s.konto, s.kredFakNr, s.dato, s.forfald, tot.Brutto.value(),
                                          tot.Moms.value(), s.sprog, s.valuta, art, k);
    TFakturaTekster t;
    t[0] = s.adresse;
    t[1] = s.leveringsadresse;
    t[2] = SkrivKommatekst(s.noter);
    t[4] = s.bruger[0];
    t[5] = s.bruger[1];
    t[6] = s.tekst678[0];
    t[7] = s.tekst678[1];
    t[8] = s.tekst678[2];
    for (int i = 0; i < 4; ++i)
        t[9 + i] = s.bruger[2 + i];
    t[15] = QStringLiteral("0");
    OpretBilag(rec, SkrivKommatekst(s.linjer), t, k, svarer);
    return rec.Id;
}

} // namespace

int OpretOrdrer(const QString& raekker, int art, bool enPrRaekke, bool importMode, bool vedKortnr, TOrdreKontekst& k,
                BeskedSvarer& svarer) {
    const TIniStrList tomIni;
    const TIniStrList& ini = k.Ini ? *k.Ini : tomIni;
    const QStringList tommeKort;
    const QStringList& kortListe = k.KortListe ? *k.KortListe : tommeKort;
    const double iDag = idag(k);

    int oprettet = 0, sprunget = 0;
    bool stykliste = false;
    std::optional<TSamling> s;
    // The documents made so far: a write that fails part of the way says exactly which exist.
    const TFakturaListe* side = ErKoebsside(art) ? k.Koebsbilag : k.Salgsbilag;
    const size_t foer = side ? side->size() : 0;
    QList<qint32> lavet;
    try {
    for (const QString& raekkeTekst : LeesKommatekst(raekker)) {
        QStringList r = LeesKommatekst(raekkeTekst);
        while (r.size() < kOrdrefelter)
            r.append(QString());
        // A vertical tab or other control character (a line break pasted from a word processor)
        // is a blank in the document.
        UdenKontroltegn(r);
        // A row whose card is not given ("¤" from an import whose line is too short) makes nothing.
        if (r.at(0).isEmpty() || ikkeAngivet(r.at(0))) {
            ++sprunget;
            continue;
        }
        const QString noegle = r.at(17);
        const bool fortsaetter = s && !enPrRaekke && r.at(0) == s->kort &&
                                 (ikkeAngivet(noegle) || noegle.isEmpty() || noegle == s->noegle);
        if (!fortsaetter) {
            if (s) {
                lavet << opret(*s, art, k, svarer);
                ++oprettet;
            }
            s.emplace();
            s->kort = r.at(0);
            s->noegle = noegle;
            qint64 kredFakNr = 0;
            if (art != 0 && TryStrToInt64(noegle, kredFakNr) && kredFakNr > 0 && kredFakNr <= 0xFFFFFFFFLL)
                s->kredFakNr = static_cast<quint32>(kredFakNr);

            // The card.
            int kort = -1;
            qint64 nr = 0;
            if (TryStrToInt64(r.at(0).trimmed(), nr) && nr > 0) {
                if (vedKortnr)
                    kort = nr <= 0xFFFFFFFFLL ? FindLinjeMedNr(static_cast<quint32>(nr), kortListe) : -1;
                else
                    kort = kortForDebKredNr(kortListe, nr);
            }
            const bool koebsside = art == 2 || art == 3;
            if (kort >= 0) {
                s->kortFelter = LeesKommatekst(kortListe.at(kort));
                while (s->kortFelter.size() < 33)
                    s->kortFelter.append(QString());
                if (!r.at(1).isEmpty() && !ikkeAngivet(r.at(1))) s->kortFelter[6] = r.at(1);
                s->adresse = SkrivKommatekst(KortAdresseblok(s->kortFelter));
                s->leveringsadresse = s->kortFelter.at(17);
                s->tekst678[2] = s->kortFelter.at(15);
                qint64 konto = 0;
                if (TryStrToInt64(s->kortFelter.at(koebsside ? 20 : 19), konto) && konto > 0 && konto <= 0xFFFFFFFFLL)
                    s->konto = static_cast<quint32>(konto);
                s->gruppe = (koebsside ? QStringLiteral("KredGrp\\") : QStringLiteral("DebGrp\\")) +
                            s->kortFelter.at(koebsside ? 11 : 10);
            }
            // User fields: from the row, else from the card where the settings map one.
            for (int i = 0; i < 6; ++i) {
                const QString v = r.at(11 + i);
                bool taget = false;
                if (importMode) {
                    taget = !ikkeAngivet(v);
                } else {
                    taget = !v.isEmpty();
                }
                if (taget) {
                    s->bruger[i] = v;
                    continue;
                }
                const int felt = k.BrugerfeltKortfelt[i];
                if (felt >= 0 && felt < s->kortFelter.size()) s->bruger[i] = s->kortFelter.at(felt);
            }
            s->dato = dato(r.at(18), iDag).value_or(iDag);
            // Without a due date the terms count from today, the day the document is made; a
            // document dated later counts from its own date, so it never falls due before it is dated.
            s->forfald = dato(r.at(19), iDag).value_or(BeregnForfaldsdato(ini, s->gruppe, std::max(iDag, s->dato)));
            const QString valuta = r.at(9).trimmed();
            if (!valuta.isEmpty() && (k.Valutaer.contains(valuta) || valuta == k.Linjer.Basisvaluta))
                s->valuta = valuta;
            else
                s->valuta = ini.ReadString(s->gruppe, QStringLiteral("Valuta"), k.Linjer.Basisvaluta);
            const std::optional<qint64> sprog = TryParseInteger(r.at(10), 0, 4); // languages 0 to 4
            s->sprog = sprog ? static_cast<int>(*sprog) : HentSprogkode(ini, s->gruppe);
        }

        const QString note = r.at(22);
        if (!ikkeAngivet(note) && !note.trimmed().isEmpty()) s->noter.append(note);
        for (int i = 0; i < 3; ++i)
            if (!r.at(23 + i).isEmpty() && !ikkeAngivet(r.at(23 + i))) s->tekst678[i] = r.at(23 + i);
        const QString linje = OpretOrdrelinje(r, stykliste, art, s->valuta, k);
        s->linjer.append(linje);
    }
    if (s) {
        lavet << opret(*s, art, k, svarer);
        ++oprettet;
    }
    } catch (const KvistError& e) {
        if (dynamic_cast<const AbortError*>(&e)) throw;
        // A document whose header is stored exists, even when a later step of it failed.
        if (side)
            for (size_t i = foer; i < side->size(); ++i)
                if (!lavet.contains((*side)[i].Id)) lavet << (*side)[i].Id;
        QStringList numre;
        for (const qint32 id : std::as_const(lavet))
            numre << QString::number(id);
        const QString hvor = lavet.isEmpty() ? txt::OrdrerAfbrudtIngen()
                                             : txt::OrdrerAfbrudtNogle().arg(lavet.size()).arg(numre.join(QStringLiteral(", ")));
        throw FileError(txt::OrdrerAfbrudt().arg(e.message(), hvor));
    }
    if (sprunget > 0)
        svarer.Besked(txt::OrdrerUdenKort()
                          .arg(sprunget),
                      k.Vinduestitel, MB_OK | MB_ICONWARNING);
    if (importMode && stykliste)
        svarer.Besked(txt::ImporteredeStyklister(),
                      txt::Advarsel(), MB_OK | MB_ICONWARNING);
    return oprettet;
}

} // namespace kvist

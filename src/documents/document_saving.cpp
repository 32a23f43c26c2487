#include "documents/document_saving.h"

#include <QFile>
#include <QFileInfo>
#include <cmath>
#include <optional>
#include <vector>

#include "cards_items/item_file.h"
#include "cards_items/item_records.h"
#include "cards_items/stock_engine.h"
#include "documents/documents_texts.h"
#include "foundation/amounts.h"
#include "foundation/comma_text.h"
#include "foundation/errors.h"
#include "foundation/file_write.h"
#include "foundation/files_texts.h"
#include "foundation/texts.h"
#include "foundation/message_box.h"
#include "foundation/text_file.h"
#include "foundation/text_lists.h"
#include "ledger/debkred_postings.h"
#include "ledger/posting_engine.h"
#include "sets/set_files.h"

namespace kvist {

namespace {

// The files a store writes before its last step, kept as they were so a failure puts them back.
class TFilFortryd {
public:
    void Husk(const QString& fil) {
        for (const auto& [f, _] : m_filer)
            if (f == fil) return;
        std::optional<QByteArray> indhold;
        QFile f(fil);
        if (QFileInfo(fil).isFile()) {
            if (!f.open(QIODevice::ReadOnly)) throw FileError(txt::Udfyld(txt::FilenKanIkkeLaesesFordi(), {fil, f.errorString()}));
            indhold = f.readAll();
        }
        m_filer.emplace_back(fil, indhold);
    }
    // Puts every remembered file back; gives the files that could not be.
    QStringList Fortryd() {
        QStringList fejlede;
        for (const auto& [fil, indhold] : m_filer) {
            try {
                if (indhold) {
                    writeFileAtomic(fil, *indhold);
                } else if (QFileInfo::exists(fil) && !QFile::remove(fil)) {
                    fejlede.append(fil);
                }
            } catch (const KvistError&) {
                fejlede.append(fil);
            }
        }
        return fejlede;
    }

private:
    std::vector<std::pair<QString, std::optional<QByteArray>>> m_filer;
};

} // namespace

quint8 DageFraBasis(double dato, double basis) {
    if (dato == 0) return 0;
    const double d = std::round(dato - basis);
    if (d > 254) return 255;
    // On or before the base date is no offset: it reads back as no date (the editor tells the user).
    if (d < 1) return 0;
    return quint8(d);
}

bool GemBilag(TBilagTilGemning& g, TOrdreKontekst& k, const TBogfoerEtBilag& bogfoer, BeskedSvarer& svarer,
              QString& fejl) {
    fejl.clear();
    TFakturaRec& rec = g.Rec;
    TFakturaListe tomSalg, tomKoeb;
    TFakturaListe& liste = BilagsListe(rec.Type, k.Salgsbilag ? *k.Salgsbilag : tomSalg,
                                       k.Koebsbilag ? *k.Koebsbilag : tomKoeb);
    if (rec.Id == 0) rec.Id = NaesteBilagId(rec.Type, k.Mappe, k.NytAarMappe, liste);
    const bool findes = FindBilagId(rec.Id, liste) >= 0;
    if (g.Eksisterende && !findes && g.Bogfoert) {
        fejl = QStringLiteral("Kvistborg kunne ikke finde fakturaen, der skal opdateres");
        return false;
    }
    const bool bogfoer_ = g.Bogfoer && !g.Bogfoert && !rec.erTilbud();

    BilagTekster egne;
    BilagTekster& tekster = k.Tekster ? *k.Tekster : egne;
    const QString headerFil = FakturafilNavn(k.Mappe, rec.Type);
    const QString linjeFil = FakturavarerFilnavn(k.Mappe, rec.Type);
    const QString tekstFil = FakturastrFilnavn(k.Mappe, rec.Type);
    // The lines as loaded are taken back from the stock (the reservation of an order stored before)
    // and the new ones applied: reserved while the document is an order, moved when it is posted.
    const bool lager = !g.Bogfoert && !rec.erTilbud() && k.Varer;
    const bool tagTilbage = g.Eksisterende && !g.Konverteret && !g.OprindeligeLinjer.isEmpty();
    // The activities the lines name follow the document: transferred to the order, invoiced when
    // it is posted now; those taken off its lines are released.
    const bool aktiviteter =
        (rec.erArt(Bilagsart::Salgsfaktura) || rec.erArt(Bilagsart::Salgskreditnota)) && !g.Bogfoert;
    const QString gamleLinjer = g.Eksisterende && !g.Konverteret ? g.OprindeligeLinjer : QString();

    if (!bogfoer_) {
        // The document's header, lines and texts, the items it reserves and the activities it
        // holds are worked out first and written under one marker: a program stopped part of the
        // way leaves them all as before or, once the marker is written, has the next opening
        // finish the change.
        if (!g.Bogfoert) rec.Saldo = rec.Brutto;
        TFakturaListe ny = liste;
        if (!OpdaterBilagIListe(rec, ny)) ny.push_back(rec);
        BilagTekster nyeTekster = tekster;
        TBilagsfoelger foelger;
        QString rest;
        try {
            std::vector<TSaetfilSkrivning> filer;
            if (!g.Bogfoert)
                filer.push_back({QFileInfo(linjeFil).fileName(), FakturalinjeBytes(rec.Id, rec.Type, k.Mappe, g.Linjer)});
            SaetFakturaTekster(rec.Id, rec.Type, g.Tekster, nyeTekster);
            filer.push_back({QFileInfo(tekstFil).fileName(), TekstfilBytes(BilagsTekstliste(rec.Type, nyeTekster).lines())});
            filer.push_back({QFileInfo(headerFil).fileName(), FakturafilBytes(ny)});
            std::vector<TBilagsreservation> reservationer;
            if (lager) {
                if (tagTilbage) reservationer.push_back({g.OprindeligeLinjer, rec.Type, rec.Kurs, true, g.Stille});
                reservationer.push_back({g.Linjer, rec.Type, rec.Kurs, false, g.Stille});
            }
            std::vector<TAktivitetsskift> skift;
            if (aktiviteter && k.OpdaterAktiviteter) {
                TAktivitetsskift a;
                a.Id = rec.Id;
                a.Fakturanr = rec.Fakturanr;
                a.GamleLinjer = gamleLinjer;
                a.NyeLinjer = g.Linjer;
                a.Kreditnota = rec.erArt(Bilagsart::Salgskreditnota);
                skift.push_back(a);
            }
            foelger = BeregnBilagsfoelger(reservationer, std::move(skift), k, svarer);
            filer.insert(filer.end(), foelger.Filer.begin(), foelger.Filer.end());
            // The side's last id follows the stored document, so no later document takes its id
            // (also for a document of another fiscal year stored here under its own id).
            std::vector<std::pair<QString, QString>> status;
            const QString noegle = SidsteBilagIdNoegle(rec.Type);
            bool tal = false;
            const qint64 sidste = LaesStatusVaerdiIMappe(k.Mappe, noegle).trimmed().toLongLong(&tal);
            if (!tal || sidste < rec.Id) status.emplace_back(noegle, QString::number(rec.Id));
            rest = GemBilagsaendring(k.Mappe, ErKoebsside(rec.Type), filer, status, [&] {
                if (status.empty()) return;
                if (k.GemSidsteBilagId)
                    k.GemSidsteBilagId(rec.Type, rec.Id);
                else
                    GemSidsteBilagId(rec.Id, rec.Type, k.Mappe);
            });
        } catch (const KvistError& e) {
            fejl = e.message();
            return false;
        }
        liste = std::move(ny);
        tekster = std::move(nyeTekster);
        AnvendBilagsfoelger(foelger, k);
        if (!rest.isEmpty()) svarer.Besked(txt::BilagGemtIkkeFaerdig().arg(rest), txt::Fejl(), MB_OK | MB_ICONERROR);
        return true;
    }

    const BilagTekster tekstFoer = tekster;
    const TFakturaListe listeFoer = liste;
    TFilFortryd fortryd;
    // Set right before the first file is written: a posting refused before it writes nothing back.
    bool roert = false;
    auto tilbage = [&](const QString& grund) {
        liste = listeFoer;
        tekster = tekstFoer;
        const QStringList ikke = roert ? fortryd.Fortryd() : QStringList();
        fejl = grund;
        if (!ikke.isEmpty())
            fejl += QStringLiteral("\r\nFilerne kunne ikke sættes tilbage: ") + ikke.join(QStringLiteral(", "));
        return false;
    };

    // The files written are kept to be put back.
    try {
        fortryd.Husk(linjeFil);
        fortryd.Husk(tekstFil);
        fortryd.Husk(headerFil);
    } catch (const KvistError& e) {
        return tilbage(e.message());
    }

    // Every question of the posting (an overdue balance, the date, a cash sale, the credited
    // invoice) is asked before anything is written: the run calls back once it has them all,
    // right before its own writing, and the document is stored there, unposted, with its lines and
    // texts. The run then posts it, writing its header with the records.
    const auto foerSkrivning = [&] {
        roert = true;
        GemFakturalinjer(rec.Id, rec.Type, k.Mappe, g.Linjer);
        GemFakturaTekster(rec.Id, rec.Type, g.Tekster, k.Mappe, tekster);
        TFakturaRec ordre = rec;
        ordre.Fakturanr = 0;
        ordre.Saldo = ordre.Brutto;
        TFakturaListe ny = listeFoer;
        if (!OpdaterBilagIListe(ordre, ny)) ny.push_back(ordre);
        SkrivFakturafil(headerFil, ny);
    };
    QString grund;
    bool ok = false;
    try {
        ok = bogfoer && bogfoer(rec, g.Linjer, g.Modregning, g.Kassekonto, grund, foerSkrivning);
    } catch (const KvistError& e) {
        ok = false;
        grund = e.message();
    }
    if (!ok) return tilbage(grund);

    // The side's last id follows the posted document.
    try {
        const QString sidste = LaesStatusVaerdiIMappe(k.Mappe, SidsteBilagIdNoegle(rec.Type)).trimmed();
        bool tal = false;
        const qint64 s = sidste.toLongLong(&tal);
        if (!tal || s < rec.Id) {
            if (k.GemSidsteBilagId)
                k.GemSidsteBilagId(rec.Type, rec.Id);
            else
                GemSidsteBilagId(rec.Id, rec.Type, k.Mappe);
        }
    } catch (const KvistError& e) {
        svarer.Besked(e.message(), QStringLiteral("Fejl"), MB_OK | MB_ICONERROR);
    }

    if (lager) {
        try {
            TLagerBilag b;
            b.Art = rec.Type;
            b.Kurs = rec.Kurs;
            b.NytAar = bool(k.Lager.NytAar);
            b.Stille = g.Stille;
            if (tagTilbage) {
                b.Negativ = true;
                b.Reserver = true;
                OpdaterLagerForBilag(g.OprindeligeLinjer, b, *k.Varer, k.Lager, svarer);
            }
            b.Negativ = false;
            b.Reserver = false;
            OpdaterLagerForBilag(g.Linjer, b, *k.Varer, k.Lager, svarer);
        } catch (const KvistError& e) {
            svarer.Besked(e.message(), QStringLiteral("Fejl"), MB_OK | MB_ICONERROR);
        }
    }
    if (k.OpdaterAktiviteter && aktiviteter)
        k.OpdaterAktiviteter(rec.Id, rec.Fakturanr, gamleLinjer, g.Linjer, rec.erArt(Bilagsart::Salgskreditnota), true);
    return true;
}

} // namespace kvist

namespace kvist {

namespace {

QStringList tomRaekke() {
    QStringList l;
    for (int i = 0; i < kLinjefelter; ++i)
        l.append(QString());
    return l;
}

} // namespace

int IndsaetVareILinjer(TLinjeRaekker& raekker, int r, const QStringList& vareFelter, const QString& besoegt,
                       bool udenPris, const QString& ejer, bool koeb, const QString& valutaInd, double dato,
                       const TBilagslinjeKontekst& k, QStringList* mangler, const QString& rabat,
                       const TSpoergKoebsvaluta& spoergValuta, QString* nyValuta, QStringList* cirkulaere,
                       QStringList* omregnet) {
    // A purchase item priced in another currency may give the document the item's currency.
    QString valuta = nyValuta && !nyValuta->isEmpty() ? *nyValuta : valutaInd;
    QStringList vare = vareFelter;
    while (vare.size() < kVarefelter)
        vare.append(QString());
    while (raekker.size() <= r)
        raekker.append(tomRaekke());
    QStringList& l = raekker[r];
    UdfyldLinjefelter(l);
    const QString antal = l.at(3);
    l = tomRaekke();
    l[0] = vare.at(0);
    l[3] = antal;
    // A line without prices (a component of a bill whose own prices are not used) takes no price,
    // account or cost from its item: it is not computed and carries nothing to the totals, the
    // margin or the posting.
    if (!udenPris && !SaetVareIBilagslinje(vare, l, valuta, true, koeb, k) && !koeb && omregnet)
        omregnet->append(vare.at(1));
    if (l.at(1).isEmpty()) l[1] = vare.at(1);
    if (l.at(4).isEmpty()) l[4] = vare.at(2);
    // The item's volume, weight and location go with the line.
    l[17] = vare.at(30);
    l[18] = vare.at(29);
    l[16] = vare.at(9);
    if (koeb) {
        // The purchase price is in the item's currency: converted into the document's, or the
        // document takes the item's currency when the user says so.
        const QString vareValuta = vare.at(13).trimmed().isEmpty() ? k.Basisvaluta : vare.at(13).trimmed();
        if (vareValuta.compare(valuta, Qt::CaseInsensitive) != 0) {
            if (!spoergValuta || spoergValuta(vare.at(1), vareValuta, valuta)) {
                const double fra = k.HentKurs ? k.HentKurs(vareValuta) : 100.0;
                const double til = k.HentKurs ? k.HentKurs(valuta) : 100.0;
                if (!udenPris && !l.at(5).trimmed().isEmpty() && fra > 0 && til > 0)
                    l[5] = FormatAmount(RoundHalfAway(static_cast<long double>(ParseAmount4(l.at(5))) * fra / til /
                                                      100.0L));
            } else {
                valuta = vareValuta;
                if (nyValuta) *nyValuta = vareValuta;
            }
        }
    }
    if (l.at(3).trimmed().isEmpty()) l[3] = QStringLiteral("1");
    const QStringList tekstlinjer = LeesKommatekst(vare.at(23));
    int brug = 0;
    bool tal = false;
    const int b = vare.at(24).trimmed().toInt(&tal);
    if (tal && !vare.at(25).trimmed().isEmpty()) brug = b;
    l[11] = QStringLiteral("V") + (brug > 0 ? QString::number(brug) : QStringLiteral(" ")) +
            (tekstlinjer.isEmpty() ? u' ' : u'B');
    l[12] = ejer;
    if (udenPris) {
        for (int f : {5, 6, 7, 8, 9})
            l[f].clear();
    } else {
        if (brug == 3) {
            l[2].clear();
            l[5].clear();
        } else if (l.at(6).isEmpty() && !vare.at(5).startsWith(u'1')) {
            l[6] = rabat;
        }
        BeregnBilagslinje(l, dato, k);
    }
    // The item's text lines below it, each owned by the item.
    const QString linjeAntalTekst = l.at(3).trimmed();
    int tilfoejet = 0;
    for (const QString& t : tekstlinjer) {
        QStringList raekke = tomRaekke();
        raekke[1] = t;
        raekke[11] = QStringLiteral("B  ");
        raekke[12] = vare.at(0);
        raekker.insert(r + 1 + tilfoejet, raekke);
        ++tilfoejet;
    }
    const QString sti = besoegt + vare.at(0) + u',';
    if (brug < 2 || brug > 4) return tilfoejet;
    if (besoegt.contains(u',' + vare.at(0) + u',')) {
        if (cirkulaere) cirkulaere->append(vare.at(0) + u'-' + vare.at(1));
        return tilfoejet;
    }

    double linjeAntal = 1;
    const bool antalTal = linjeAntalTekst.isEmpty() || TryStrToFloat(linjeAntalTekst, linjeAntal);
    for (const QString& komp : LeesKommatekst(vare.at(25))) {
        QStringList kf = LeesKommatekst(komp);
        while (kf.size() < 2)
            kf.append(QString());
        const int ny = r + 1 + tilfoejet;
        raekker.insert(ny, tomRaekke());
        ++tilfoejet;
        const int i = k.VareListe ? FindVare(*k.VareListe, kf.at(0)) : -1;
        if (i < 0) {
            // The row stays empty (no quantity to print without an item); it belongs to the bill,
            // so it goes with the item.
            raekker[ny][12] = vare.at(0);
            if (mangler) mangler->append(kf.at(0));
            continue;
        }
        double kompAntal = 0;
        if (antalTal && TryStrToFloat(kf.at(1).trimmed(), kompAntal)) raekker[ny][3] = FloatToStr(kompAntal * linjeAntal);
        QStringList kv = Varepostfelter(k.VareListe->at(i));
        QString kompValuta = valuta;
        tilfoejet += IndsaetVareILinjer(raekker, ny, kv, sti, udenPris || brug == 2, vare.at(0), koeb, valuta, dato, k,
                                        mangler, rabat, spoergValuta, &kompValuta, cirkulaere, omregnet);
        if (kompValuta != valuta) {
            valuta = kompValuta;
            if (nyValuta) *nyValuta = valuta;
        }
    }
    return tilfoejet;
}

void SletLinjeMedStykliste(TLinjeRaekker& raekker, int r) {
    if (r < 0 || r >= raekker.size()) return;
    QStringList l = raekker.at(r);
    UdfyldLinjefelter(l);
    const QString markoer = l.at(11).leftJustified(3, u' ');
    const bool afhaengige = markoer.at(1) != u' ' || markoer.at(2) == u'B';
    const QString ejer = l.at(0);
    if (raekker.size() == 1)
        raekker[0] = tomRaekke();
    else
        raekker.removeAt(r);
    if (!afhaengige || ejer.isEmpty()) return;
    while (r < raekker.size() && raekker.at(r).value(12) == ejer) {
        if (raekker.size() == 1) {
            raekker[0] = tomRaekke();
            return;
        }
        SletLinjeMedStykliste(raekker, r);
    }
}

QString LinjerFraRaekker(const TLinjeRaekker& raekker) {
    QStringList ud;
    for (const QStringList& l : raekker) {
        bool noget = false;
        for (const QString& f : l)
            noget = noget || !f.trimmed().isEmpty();
        if (!noget) continue;
        QStringList p = l;
        UdfyldLinjefelter(p);
        ud.append(SkrivKommatekst(p));
    }
    return SkrivKommatekst(ud);
}

TLinjeRaekker RaekkerFraLinjer(const QString& linjer) {
    TLinjeRaekker r;
    for (const QString& l : LeesKommatekst(linjer)) {
        QStringList f = LeesKommatekst(l);
        UdfyldLinjefelter(f);
        r.append(f);
    }
    return r;
}

} // namespace kvist

namespace kvist {

int SletMarkeredeBilag(const std::vector<TFakturaRec>& markerede, TOrdreKontekst& k, BeskedSvarer& svarer) {
    if (markerede.empty()) return 0;
    const int side = markerede.front().Type;
    TFakturaListe tomSalg, tomKoeb;
    TFakturaListe& liste =
        BilagsListe(side, k.Salgsbilag ? *k.Salgsbilag : tomSalg, k.Koebsbilag ? *k.Koebsbilag : tomKoeb);
    TFakturaListe ny = liste;
    std::vector<TFakturaRec> slettes;
    for (const TFakturaRec& m : markerede) {
        if (ErKoebsside(m.Type) != ErKoebsside(side)) continue;
        const int i = FindBilagId(m.Id, ny);
        if (i < 0) continue;
        const TFakturaRec rec = ny[size_t(i)];
        if (rec.Fakturanr != 0 && !rec.erTilbud()) {
            const QString ord = rec.erKreditnota() ? QStringLiteral("kreditnota") : QStringLiteral("faktura");
            svarer.Besked(QStringLiteral("Du kan ikke slette en bogført %1").arg(ord),
                          QStringLiteral("Slet %1").arg(ord), MB_OK | MB_ICONINFORMATION);
            continue;
        }
        ny.erase(ny.begin() + i);
        slettes.push_back(rec);
    }
    if (slettes.empty()) return 0;
    // What the documents' lines reserved and marked is worked out first, from their lines as the
    // file holds them; the items and activities it changes are written with the documents.
    std::vector<QString> alleLinjer(slettes.size());
    TBilagsfoelger foelger;
    try {
        std::vector<TBilagsreservation> reservationer;
        std::vector<TAktivitetsskift> aktiviteter;
        TFakturalinjeLaeser laeser(k.Mappe);
        for (size_t i = 0; i < slettes.size(); ++i) {
            const TFakturaRec& rec = slettes[i];
            alleLinjer[i] = laeser.Hent(rec.Id, rec.Type);
            if (!rec.erTilbud()) reservationer.push_back({alleLinjer[i], rec.Type, rec.Kurs, true});
            // The activities its lines named are free again (a credit note's are transferred again).
            if (!ErKoebsside(rec.Type) && !alleLinjer[i].isEmpty()) {
                TAktivitetsskift a;
                a.Id = rec.Id;
                a.GamleLinjer = alleLinjer[i];
                a.Kreditnota = rec.erArt(Bilagsart::Salgskreditnota);
                aktiviteter.push_back(a);
            }
        }
        foelger = BeregnBilagsfoelger(reservationer, std::move(aktiviteter), k, svarer);
    } catch (const KvistError& e) {
        svarer.Besked(e.message(), QStringLiteral("Fejl"), MB_OK | MB_ICONERROR);
        return 0;
    }
    // The headers, lines and texts, the items and the activities go under the run marker, which
    // names the documents: a program stopped part of the way is finished by the next opening, so
    // no lines or texts are left that no header names, nor a reservation or an activity's mark
    // that no document holds.
    QList<qint32> ider;
    for (const TFakturaRec& rec : slettes)
        ider << rec.Id;
    bool startet = false;
    try {
        StartBilagsaendring(k.Mappe, ErKoebsside(side), ider, false, foelger.Filer);
        startet = true;
        SkrivFakturafil(FakturafilNavn(k.Mappe, side), ny);
    } catch (const KvistError& e) {
        svarer.Besked(e.message(), QStringLiteral("Fejl"), MB_OK | MB_ICONERROR);
        // The header file is written whole or not at all: nothing was deleted.
        try {
            if (startet) SlutBilagsaendring(k.Mappe);
        } catch (const KvistError&) {
        }
        return 0;
    }
    // From here the deletion is finished, now or by the next opening: the lists follow it.
    liste = std::move(ny);
    BilagTekster egne;
    BilagTekster& tekster = k.Tekster ? *k.Tekster : egne;
    bool fejlet = false;
    for (const TFakturaRec& rec : slettes) {
        try {
            QString fjernet;
            FjernNavnVaerdi(FakturavarerFilnavn(k.Mappe, rec.Type), QString::number(rec.Id), fjernet);
            HashedTextList& t = BilagsTekstliste(rec.Type, tekster);
            if (t.removeName(QString::number(rec.Id))) SkrivTekstfil(FakturastrFilnavn(k.Mappe, rec.Type), t.lines());
        } catch (const KvistError& e) {
            fejlet = true;
            svarer.Besked(e.message(), QStringLiteral("Fejl"), MB_OK | MB_ICONERROR);
        }
    }
    // A file that could not be written keeps the marker, so the next opening finishes the deletion.
    if (!fejlet) {
        try {
            SkrivBilagsaendringensFiler(k.Mappe, foelger.Filer, false);
            SlutBilagsaendring(k.Mappe);
        } catch (const KvistError& e) {
            svarer.Besked(e.message(), QStringLiteral("Fejl"), MB_OK | MB_ICONERROR);
        }
    }
    AnvendBilagsfoelger(foelger, k);
    return int(slettes.size());
}

} // namespace kvist

#include "reports/card_account_view.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "documents/document_lines.h"
#include "foundation/amounts.h"
#include "foundation/comma_text.h"
#include "foundation/dates.h"
#include "foundation/document_header.h"
#include "foundation/errors.h"
#include "foundation/message_box.h"
#include "foundation/texts.h"
#include "ledger/account_card.h"
#include "ledger/debkred_postings.h"
#include "sets/set_files.h"
#include "foundation/paths.h"

namespace kvist {

// ---- Postings ---------------------------------------------------------------------------------

TDebKredPosteringsvisning ByggDebKredPosteringer(const TPosteringsListe& poster, double fra, double til, double start) {
    TDebKredPosteringsvisning v;
    const auto dag = [](double d) { return std::floor(d); };
    const bool fraStart = dag(fra) == dag(start);
    if (!fraStart) {
        qint64 sum = 0;
        for (size_t i = 0; i < poster.size(); ++i) {
            const TPostering& p = poster[i];
            if (!(p.Dato < fra)) continue;
            // Each year's opening balance repeats the years before it: only the first counts.
            if (p.Id == 0 && i != 0) continue;
            sum += p.Beloeb;
        }
        if (sum != 0) {
            TDebKredPostRaekke r;
            r.Dato = fra;
            r.Tekst = OverfoertTekst();
            r.Beloeb = sum;
            r.Overfoert = true;
            v.Raekker.push_back(r);
        }
    }
    for (size_t i = 0; i < poster.size(); ++i) {
        const TPostering& p = poster[i];
        if (p.Dato < fra || !(p.Dato < til + 1)) continue;
        if (p.Id == 0 && i != 0 && !(dag(p.Dato) == dag(fra) && fraStart)) continue;
        TDebKredPostRaekke r;
        r.Dato = p.Dato;
        r.Bilag = p.Bilagsnr;
        r.Tekst = p.tekst().left(40);
        r.Beloeb = p.Beloeb;
        r.Id = p.Id;
        v.Raekker.push_back(r);
    }
    qint64 saldo = 0;
    for (TDebKredPostRaekke& r : v.Raekker) {
        saldo += r.Beloeb;
        r.Saldo = saldo;
        if (r.Beloeb > 0)
            v.Debet += r.Beloeb;
        else
            v.Kredit += r.Beloeb;
    }
    v.Saldo = saldo;
    return v;
}

QStringList DebKredPostCeller(const TDebKredPostRaekke& r) {
    return {DateToStr(r.Dato),
            r.Bilag == 0 ? QString() : QString::number(r.Bilag),
            r.Tekst,
            r.Beloeb > 0 ? FormatAmount(r.Beloeb) : QString(),
            r.Beloeb > 0 ? QString() : FormatAmount(-r.Beloeb),
            FormatAmount(r.Saldo)};
}

QStringList DebKredPostKolonner() {
    return {txt::Dato(), txt::Bilag(), txt::Tekst(), txt::Debet(), txt::Kredit(), txt::Saldo()};
}

// ---- Documents --------------------------------------------------------------------------------

qint64 IGrundvaluta(qint64 beloeb, double kurs) {
    if (kurs == 0) return beloeb;
    return RoundHalfAway(static_cast<long double>(beloeb) * kurs / 100.0L);
}

QStringList DebKredBilagKolonner(bool debitor) {
    QStringList k{QStringLiteral("Nr."),   txt::Dato(),  QStringLiteral("Moms"), QStringLiteral("Beløb"),
                  txt::Saldo(),            QStringLiteral("Forfaldsdato")};
    if (debitor)
        k << QStringLiteral("Påmindelse") << QStringLiteral("1. rykker") << QStringLiteral("2. rykker")
          << QStringLiteral("Inkasso");
    else
        k << txt::KreditorsBilagsNr();
    k << QStringLiteral("Ordrenr.");
    return k;
}

TDebKredBilagsvisning ByggDebKredBilag(const std::vector<TDebKredBilag>& bilag, double fra, double til, bool debitor) {
    TDebKredBilagsvisning v;
    const int kreditnota = debitor ? 1 : 3;
    for (size_t i = 0; i < bilag.size(); ++i) {
        const TFakturaRec& b = bilag[i].Rec;
        if (b.Dato < fra && (b.Fakturanr == 0 || b.Saldo == 0)) continue;
        if (!(b.Dato < til + 1)) continue;
        const qint64 moms = IGrundvaluta(b.Moms, b.Kurs);
        const qint64 brutto = IGrundvaluta(b.Brutto, b.Kurs);
        const qint64 saldo = IGrundvaluta(b.Saldo, b.Kurs);
        TDebKredBilagRaekke r;
        r.Position = int(i);
        r.Celler << QString::number(b.Fakturanr != 0 ? b.Fakturanr : b.Id) << DateToStr(b.Dato) << FormatAmount(moms)
                 << FormatAmount(brutto) << FormatAmount(saldo) << DateToStr(b.Forfald);
        if (debitor)
            r.Celler << ForfaldsdatoTekst(b.Paamindelse, b.Forfald) << ForfaldsdatoTekst(b.Rykker1, b.Forfald)
                     << ForfaldsdatoTekst(b.Rykker2, b.Forfald) << ForfaldsdatoTekst(b.Inkasso, b.Forfald);
        else
            r.Celler << (b.KredFakNr == 0 ? QString() : QString::number(b.KredFakNr));
        r.Celler << QString::number(b.Id);
        v.Raekker.push_back(r);
        if (b.Dato < fra) continue;
        const qint64 fortegn = b.Type == kreditnota ? -1 : 1;
        if (b.Fakturanr != 0) {
            v.BogfoertBrutto += fortegn * brutto;
            v.BogfoertNetto += fortegn * (brutto - moms);
        } else {
            v.OrdreBrutto += fortegn * brutto;
            v.OrdreNetto += fortegn * (brutto - moms);
        }
    }
    return v;
}

qint64 ForfaldentBeloeb(const std::vector<TDebKredBilag>& bilag, bool enValuta, const QString& valuta, double dato) {
    qint64 sum = 0;
    for (const TDebKredBilag& d : bilag) {
        const TFakturaRec& b = d.Rec;
        if (b.Fakturanr == 0 || b.Forfald > dato) continue;
        if (!b.erArt(Bilagsart::Salgsfaktura) && !b.erArt(Bilagsart::Salgskreditnota)) continue;
        double faktor = b.Kurs == 0 ? 100.0 : b.Kurs;
        if (enValuta) faktor = b.Valuta.compare(valuta, Qt::CaseInsensitive) == 0 ? 100.0 : 0.0;
        const qint64 beloeb = RoundHalfAway(static_cast<long double>(b.Saldo) * faktor / 100.0L);
        sum += b.erArt(Bilagsart::Salgsfaktura) ? beloeb : -beloeb;
    }
    return sum;
}

// ---- Items ------------------------------------------------------------------------------------

std::vector<TDebKredVareRaekke> ByggDebKredVarer(const std::vector<TDebKredBilag>& bilag,
                                                 const std::vector<int>& visteBilag,
                                                 const std::function<QString(const TDebKredBilag&)>& linjer) {
    std::vector<TDebKredVareRaekke> egne;
    struct Total {
        QString navn;
        long double antal = 0;
    };
    std::map<QString, Total> totaler;
    for (auto it = visteBilag.rbegin(); it != visteBilag.rend(); ++it) {
        const TDebKredBilag& d = bilag.at(size_t(*it));
        const QString tekst = linjer(d);
        if (tekst.isEmpty()) break;
        const bool kreditnota = d.Rec.erKreditnota();
        for (const QString& linje : LeesKommatekst(tekst)) {
            QStringList f = LeesKommatekst(linje);
            while (f.size() < 19)
                f << QString();
            if (ErTekstlinje(f) || !f.at(12).isEmpty()) {
                egne.push_back({f.at(0), f.at(1), f.at(3)});
                continue;
            }
            if (f.at(0).isEmpty()) continue;
            double antal = 0;
            if (!TryStrToFloat(NormalizeDecimalText(f.at(3)), antal)) antal = 0;
            auto it = totaler.find(f.at(0));
            if (it == totaler.end()) it = totaler.emplace(f.at(0), Total{f.at(1), 0}).first;
            it->second.antal += kreditnota ? -antal : antal;
        }
    }
    std::vector<TDebKredVareRaekke> ud = egne;
    for (const auto& [nr, t] : totaler) {
        const double a = double(t.antal);
        const QString antal = a == std::floor(a) ? QString::number(qint64(a)) : FloatToStr(a);
        ud.push_back({nr, t.navn, antal});
    }
    return ud;
}

// ---- Loading ----------------------------------------------------------------------------------

namespace {

double cardViewSetDato(const NavnVaerdiListe& r, const QString& noegle) {
    try {
        return StrToFloatLenient(r.vaerdi(noegle));
    } catch (const KvistError&) {
        return 0;
    }
}

} // namespace

int RepairDebKredPoster(const QString& filnavn, double start, double slut) {
    TPosteringsListe poster;
    GennemloebPosteringsfil(filnavn, [&poster](const char* p) {
        poster.push_back(TPostering::laes(p));
        return true;
    });
    int aendret = 0;
    for (size_t i = 0; i < poster.size(); ++i) {
        TPostering& p = poster[i];
        const quint32 plads = quint32(i + 1);
        if (p.Nr == plads) break;
        p.Nr = plads;
        p.Id = 0;
        if (p.Dato < start || p.Dato >= slut + 1) p.Dato = start;
        ++aendret;
    }
    if (aendret > 0) SkrivPosteringsfil(poster, filnavn);
    return aendret;
}

void LaesDebKredPoster(const QStringList& mapper, quint32 debitornr, quint32 kreditornr, TDebKredIndhold& ud,
                       BeskedSvarer& svarer) {
    ud.DebPoster.clear();
    ud.KredPoster.clear();
    for (QString mappe : mapper) {
        if (!mappe.endsWith(QLatin1Char('/'))) mappe += QLatin1Char('/');
        const QString fil = mappe + kDebKredPosteringer;
        if (!QFileInfo(fil).isFile()) continue;
        quint32 foersteNr = 1;
        GennemloebPosteringsfil(fil, [&foersteNr](const char* p) {
            foersteNr = TPostering::laes(p).Nr;
            return false;
        });
        if (foersteNr != 1) {
            NavnVaerdiListe r;
            try {
                r = NavnVaerdiListe::laes(FilIMappe(mappe, kRegnskabFil));
            } catch (const KvistError&) {
            }
            const QString navn = r.vaerdi(QStringLiteral("Navn"));
            const QString p = txt::Produktnavn();
            const QString spm =
                QStringLiteral("%1 har fundet problemer i regnskabet \"%2\", hvilket betyder, at de efterspurgte "
                               "kontooplysninger måske ikke vises korrekt.\r%3 vil forsøge at reparere data, men du "
                               "bør kun svare ja, hvis du har en frisk sikkerhedskopi af \"%4\".\r\rSkal %5 forsøge "
                               "reparation?")
                    .arg(p, navn, p, navn, p);
            if (svarer.Besked(spm, QStringLiteral("Advarsel"), MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) == IDYES)
                RepairDebKredPoster(fil, cardViewSetDato(r, QStringLiteral("Start")),
                                    cardViewSetDato(r, QStringLiteral("Slut")));
        }
        GennemloebPosteringsfil(fil, [&](const char* data) {
            const TPostering p = TPostering::laes(data);
            const quint32 nr = quint32(p.Konto);
            if (debitornr != 0 && nr == debitornr) ud.DebPoster.push_back(p);
            if (kreditornr != 0 && nr == kreditornr) ud.KredPoster.push_back(p);
            return true;
        });
    }
    const auto foer = [](const TPostering& a, const TPostering& b) { return SammenlignPosteringer(a, b) < 0; };
    std::stable_sort(ud.DebPoster.begin(), ud.DebPoster.end(), foer);
    std::stable_sort(ud.KredPoster.begin(), ud.KredPoster.end(), foer);
}

std::vector<TDebKredBilag> DebKredBilagForNummer(quint32 nummer, const TFakturaListe& aabne,
                                                 const std::vector<std::pair<int, const TFakturaListe*>>& tidligere) {
    std::vector<TDebKredBilag> ud;
    std::set<qint32> ider;
    for (const TFakturaRec& b : aabne)
        if (b.Konto == nummer) {
            ud.push_back({b, 0});
            ider.insert(b.Id);
        }
    for (const auto& [aar, liste] : tidligere) {
        if (!liste) continue;
        for (const TFakturaRec& b : *liste) {
            if (b.Konto != nummer) continue;
            if (ider.count(b.Id)) {
                // The year index is the folder that holds the number: the last earlier year that has it.
                for (TDebKredBilag& d : ud)
                    if (d.Aar != 0 && d.Rec.Id == b.Id) d.Aar = aar;
                continue;
            }
            ud.push_back({b, aar});
            ider.insert(b.Id);
        }
    }
    std::stable_sort(ud.begin(), ud.end(),
                     [](const TDebKredBilag& a, const TDebKredBilag& b) { return a.Rec.Dato < b.Rec.Dato; });
    return ud;
}

} // namespace kvist

#include "exchange/journal_import.h"

#include <QHash>

#include "exchange/exchange_texts.h"
#include "foundation/amounts.h"
#include "foundation/dates.h"
#include "ledger/journal.h"
#include "ledger/posting_journal.h"

namespace kvist {

namespace {

// A source amount the journal can take: digits with at most a sign in front, thousands points and
// one decimal separator (point or comma), blanks around.
bool kladdeImportBeloebstegn(const QString& v) {
    bool ciffer = false;
    const QString t = v.trimmed();
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t[i];
        if (ErCiffer(c))
            ciffer = true;
        else if ((c == u'-' || c == u'+') && i == 0)
            continue;
        else if (c != u'.' && c != u',' && c != u' ')
            return false;
    }
    return ciffer;
}

// The ten-thousandths of an amount in the form banks and the journal write: an optional minus,
// digits with points among them, a decimal comma and two digits ("-1.234,56"); nothing for any
// other text, which takes the general reading. The general reading drops such points and reads the
// rest in decimal: here the same is done in one pass.
std::optional<Pris> kladdeformBeloeb(QStringView v) {
    const qsizetype n = v.size();
    const qsizetype i = n > 0 && v[0] == u'-' ? 1 : 0;
    if (n - i < 4 || v[n - 3] != u',') return std::nullopt;
    qint64 tal = 0;
    int cifre = 0;
    for (qsizetype k = i; k < n; ++k) {
        if (k == n - 3) continue;
        const char16_t c = v[k].unicode();
        if (c >= u'0' && c <= u'9') {
            if (++cifre > 16) return std::nullopt;
            tal = tal * 10 + (c - u'0');
        } else if (c != u'.' || k > n - 3) {
            return std::nullopt;
        }
    }
    tal *= 100;
    return Pris(i ? -tal : tal);
}

QString foersteLinjeKolonneTitel(const TKladde& kladde, int kolonne) {
    return kladde.Celle(kolonne, 0).trimmed();
}

// The import's voucher number (when asked for and not yet given): the last one handed out when the
// empty last row holds it, else the series' next. A series used up gives none but the message.
QString giveBilagsnr(const TKladde& kladde, TImportBilagsnr& bilagsnr) {
    if (!bilagsnr.Nr.isEmpty()) return {};
    const qint64 sidste = kladde.HentSidsteBilagsnr();
    const int sidsteRaekke = kladde.AntalLinjer();
    if (sidsteRaekke >= 1 && SidsteKladdelinjeTom(kladde)) {
        const std::optional<qint64> iRaekke = TryParseInteger(kladde.Celle(KladdeKolBilag, sidsteRaekke));
        if (iRaekke && *iRaekke == sidste) {
            bilagsnr.Nr = QString::number(sidste);
            return {};
        }
    }
    if (sidste >= TKladde::StoersteBilagsnr)
        return txt::Udfyld(txt::ImportBilagsserieBrugtOp(),
                           {QString::number(kladde.AktuelBilagsserie), QString(txt::TilfoejBilagsnummer()).remove(u'&')});
    bilagsnr.Nr = QString::number(sidste + 1);
    return {};
}

} // namespace

bool KladdeImportKolonneSkjult(const TKladde& kladde, int kolonne) {
    if (kolonne == kladde.Kol().Kredit && kladde.Bogfoeringsmaade() != optDebetKredit) return true;
    if (kolonne == kladde.Kol().Moms && kladde.IngenMoms) return true;
    return false;
}

QString TjekKladdeImportValg(const TKladdeImportValg& valg) {
    const QString bilagKol = valg.Kolonner[KladdeKolBilag].trimmed();
    if (valg.TilfoejBilagsnr && !bilagKol.isEmpty())
        return txt::Udfyld(txt::BilagsnrBaadeOgImport(), {txt::Produktnavn(), bilagKol});
    return QString();
}

QString ByggKladderaekker(const TKladde& kladde, const TImportKilde& kilde, const TKladdeImportValg& valg,
                          TImportBilagsnr& bilagsnr, int maks, std::vector<QStringList>& raekker) {
    raekker.clear();
    const KladdeKolonner k = kladde.Kol();
    const int mode = kladde.Bogfoeringsmaade();
    const bool skiftFortegn = mode != optDebetKredit && valg.Beloeb == BeloebSkiftFortegn;
    const bool minusTilDebet = mode == optDebetKredit && valg.Beloeb == BeloebMinusTilDebet;
    const bool minusTilKredit = mode == optDebetKredit && valg.Beloeb == BeloebMinusTilKredit;
    const bool fortegn = skiftFortegn || minusTilDebet || minusTilKredit;
    std::array<int, KladdeAntalKolonner> feltnr{};
    for (int c = 1; c < KladdeAntalKolonner; ++c)
        feltnr[size_t(c)] = KladdeImportKolonneSkjult(kladde, c) ? 0 : FeltnrAfTekst(valg.Kolonner[size_t(c)]);
    const bool momsTilknyttet = TryParseInteger(valg.Kolonner[size_t(k.Moms)]).has_value() && feltnr[size_t(k.Moms)] > 0;
    if (valg.TilfoejBilagsnr)
        if (const QString fejl = giveBilagsnr(kladde, bilagsnr); !fejl.isEmpty()) return fejl;

    const int antal = maks < 0 ? kilde.Antal() : std::min(maks, kilde.Antal());
    raekker.reserve(size_t(antal));
    QHash<QString, QString> udfyldte; // the completed text of each date text met
    for (int i = 0; i < antal; ++i) {
        const QStringList& felter = kilde.Linjer[size_t(i)];
        QStringList raekke(KladdeAntalKolonner, QString());
        QString kontoMoms;
        QString bilag;
        for (int c = 1; c < KladdeAntalKolonner; ++c) {
            QString v = KildeVaerdi(felter, feltnr[size_t(c)]);
            const bool beloebKol = c == k.Debet || c == k.Kredit;
            if (beloebKol && !v.isEmpty()) {
                // The common form is read straight; any other goes through the checks.
                std::optional<Pris> p = kladdeformBeloeb(v);
                if (!p && !kladdeImportBeloebstegn(v))
                    return kilde.LinjeFejl(i, txt::Udfyld(txt::ImportBeloebUgyldigt(), {v, foersteLinjeKolonneTitel(kladde, c)}));
                if (!p) p = TryParsePris(v);
                if (!p || p->value() > std::numeric_limits<qint64>::max() / 100 ||
                    p->value() < -(std::numeric_limits<qint64>::max() / 100))
                    return kilde.LinjeFejl(i, txt::Udfyld(txt::ImportBeloebForStort(), {v, foersteLinjeKolonneTitel(kladde, c)}));
                v = FormatAmount4(*p);
            }
            if (c == KladdeKolDato) {
                if (!v.isEmpty() && v.size() < 6 && TryParseInteger(v).has_value()) {
                    v = DateToStr(double(*TryParseInteger(v)));
                } else if (!v.isEmpty()) {
                    // A source holds few dates, each on many lines: each is completed once.
                    auto it = udfyldte.constFind(v);
                    if (it == udfyldte.cend()) {
                        QString udfyldt = v;
                        it = udfyldte.insert(v, kladde.UdfyldDato(udfyldt) ? udfyldt : v);
                    }
                    v = *it;
                }
            } else if (c == KladdeKolBilag) {
                bilag = v.isEmpty() && valg.TilfoejBilagsnr ? bilagsnr.Nr : v;
                continue;
            } else if (c == k.Konto) {
                if (const std::optional<qint64> konto = TryParseInteger(v)) {
                    QString kode;
                    if (!kladde.IngenMoms && *konto > 0 && *konto <= 99999 && kladde.Opslag.KontoMomskode &&
                        kladde.Opslag.KontoMomskode(static_cast<int>(*konto), kode))
                        kontoMoms = kode;
                    raekke[k.Moms] = kontoMoms;
                }
            } else if (c == k.Moms) {
                if (kladde.IngenMoms)
                    v.clear();
                else if (v.isEmpty() && !momsTilknyttet)
                    v = kontoMoms;
            } else if (c == k.Afstem) {
                if (!valg.Afstemningskonto.trimmed().isEmpty()) v = valg.Afstemningskonto.trimmed();
                if (const std::optional<qint64> nr = TryParseInteger(v))
                    v = kladde.Opslag.AfstemningskontoNavn ? kladde.Opslag.AfstemningskontoNavn(static_cast<int>(*nr))
                                                           : QString();
            }
            if (beloebKol && fortegn) {
                if (skiftFortegn) {
                    if (c == k.Debet) raekke[c] = SkiftFortegn(v);
                } else if (minusTilDebet) {
                    const bool minus = v.startsWith(u'-');
                    if (c == k.Debet) raekke[c] = minus ? v.mid(1) : QString();
                    else raekke[c] = minus ? QString() : v;
                } else {
                    const bool minus = v.startsWith(u'-');
                    if (c == k.Debet) raekke[c] = minus ? QString() : v;
                    else raekke[c] = minus ? v.mid(1) : QString();
                }
                continue;
            }
            if (c == k.Kredit && mode != optDebetKredit) continue;
            if (c == KladdeKolTekst && valg.TrimTekst) v = v.left(KladdeMaksTekst);
            raekke[c] = v;
        }
        raekke[KladdeKolBilag] = bilag;
        raekker.push_back(std::move(raekke));
    }
    return QString();
}

QString ImporterKladdelinjer(TKladde& kladde, const TImportKilde& kilde, const TKladdeImportValg& valg,
                             TImportBilagsnr& bilagsnr) {
    std::vector<QStringList> raekker;
    const QString fejl = ByggKladderaekker(kladde, kilde, valg, bilagsnr, -1, raekker);
    if (!fejl.isEmpty()) return fejl;
    if (raekker.empty()) return QString();
    // The lines go before a last row without amounts, which keeps what the user typed in it.
    const int foer = SidsteKladdelinjeTom(kladde) ? kladde.AntalLinjer() : kladde.AntalLinjer() + 1;
    const std::optional<qint64> sidste = TryParseInteger(raekker.back()[KladdeKolBilag]);
    kladde.IndsaetRaekker(foer, std::move(raekker));
    if (sidste) kladde.SaetSidsteBilagsnr(*sidste);
    kladde.SaetAendret(true);
    return QString();
}

} // namespace kvist

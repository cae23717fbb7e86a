// The Es(Rf) table file (.RFE) and the cu-consistency file.
#include "base/dateien.h"
#include "base/zahlen.h"
#include "cpt/drucksondierung.h"

#include <QRegularExpression>
#include <cmath>

namespace
{

/// One value of a line read as the file readers accept it; the error set on
/// the reader when it is no number.
double dateireal(TextFileReader& d, const QString& text)
{
    // The first error wins: once the reader holds one, later texts are not parsed and 0 comes
    // back. A loop can therefore read a whole record and test hasError afterwards without losing
    // the original message.
    double w = 0;
    if (!d.hasError() && !blockreal(text, w))
        d.setError(zahlerwartet(text));
    return w;
}

// Narrows the double from dateireal; a number that realzusingle refuses becomes an error on the
// reader and yields 0.
float dateisingle(TextFileReader& d, const QString& text)
{
    const double w = dateireal(d, text);
    float f = 0;
    if (!realzusingle(w, f)) {
        d.setError(zahlzugross(w));
        return 0;
    }
    return f;
}

// Accepts 0 to hoechstens inclusive. It serves row counts as well as the colour parts of a class,
// which are limited to 255. After an earlier error it returns 0, so a loop driven by the result
// does not run.
int dateiganzzahl(TextFileReader& d, const QString& text, int hoechstens)
{
    int w = 0;
    if (d.hasError())
        return 0;
    if (!blockganzzahl(text, w) || w < 0 || w > hoechstens) {
        d.setError(
            QStringLiteral("Ungültige Anzahl \"%1\" (höchstens %2)").arg(text.left(20)).arg(hoechstens));
        return 0;
    }
    return w;
}

/// The second blank-separated value of a line.
QString zweiterwert(const QString& text)
{
    // Trimming first makes the blank found below the one behind the first value: "  0.5  2"
    // becomes "0.5  2", is cut at index 3 and gives "2". A line with a single value gives an empty
    // string.
    const QString t = text.trimmed();
    const qsizetype a = t.indexOf(QRegularExpression(QStringLiteral("[ \\t]")));
    return a < 0 ? QString() : t.mid(a).trimmed();
}

QString schreibfehler(TextFileWriter& d) { return d.fileName() + QStringLiteral(": ") + d.errorString(); }

} // namespace

QString tdrucksondierung::rfesdateilesen(const QString& name, cpt& c) const
{
    TextFileReader d;
    if (!oeffnetextlesen(d, name, 1))
        return d.errorMessage();
    return rfesdateilesen(d, c);
}

QString tdrucksondierung::rfesdateilesen(TextFileReader& d, cpt& c) const
{
    if (d.readLine() != kennungrfes)
        return kDateiUngeeignet;
    const int m = dateiganzzahl(d, d.readLine(), kMaxRfesZeilen);
    // The rows go into a copy, so a file that breaks off halfway leaves c with its old table and
    // count. Rows behind the new count keep their earlier contents.
    fakvec t = c.bisfaktabrfes;
    for (int j = 1; j <= m && !d.hasError(); ++j) {
        const QString z = d.readLine();
        t[size_t(j)].bis = dateisingle(d, z);
        t[size_t(j)].faktor = dateisingle(d, zweiterwert(z));
    }
    if (d.hasError())
        return d.errorMessage();
    c.anzrfes = m;
    c.bisfaktabrfes = t;
    return {};
}

// The order identification, count, rows is the one rfesdateilesen expects; change both together.
QString tdrucksondierung::rfesdateischreiben(const QString& name, const cpt& c) const
{
    TextFileWriter d;
    if (!oeffnetextschreiben(d, name))
        return schreibfehler(d);
    d.writeLine(kennungrfes);
    d.writeLine(QString::number(c.anzrfes));
    for (int j = 1; j <= c.anzrfes && j <= kMaxRfesZeilen; ++j)
        d.writeLine(fileRealText(c.bisfaktabrfes[size_t(j)].bis) + QLatin1Char(' ') +
                    fileRealText(c.bisfaktabrfes[size_t(j)].faktor));
    return d.commit() ? QString() : schreibfehler(d);
}

QString tdrucksondierung::cukodateilesen(const QString& name)
{
    TextFileReader d;
    if (!oeffnetextlesen(d, name, 1))
        return d.errorMessage();
    return cukodateilesen(d);
}

QString tdrucksondierung::cukodateilesen(TextFileReader& d)
{
    if (d.readLine() != kennung_cuko)
        return kDateiUngeeignet;
    // The class dialog offers 2 to 8 classes; a file with another count is
    // none of its files.
    const QString anzahl = d.readLine();
    int k = 0;
    // Only a readable count outside the range is answered here, such as 9. Text that is no number
    // falls through to dateiganzzahl, which sets the reader's error and makes k 0.
    if (!d.hasError() && blockganzzahl(anzahl, k) && (k < kMinCuKlassen || k > kMaxCuKlassen))
        return kDateiUngeeignet;
    k = dateiganzzahl(d, anzahl, kMaxCuKlassen);
    // Classes count from 1; element 0 is unused, hence the extra element.
    std::vector<tcu_konsistenz> t(size_t(k + 1));
    for (int kl = 1; kl <= k && !d.hasError(); ++kl) {
        tcu_konsistenz& e = t[size_t(kl)];
        e.txt = d.readLine();
        e.cu = dateireal(d, d.readLine());
        e.myrgb.r = quint8(dateiganzzahl(d, d.readLine(), 255));
        e.myrgb.g = quint8(dateiganzzahl(d, d.readLine(), 255));
        e.myrgb.b = quint8(dateiganzzahl(d, d.readLine(), 255));
    }
    if (d.hasError())
        return d.errorMessage();
    // Count and vector are replaced together and only after a complete read.
    anz_cu_konsistenz = k;
    cu_konsistenz = std::move(t);
    return {};
}

QString tdrucksondierung::cukodateischreiben(const QString& name, QString* ohneplatz) const
{
    TextFileWriter d;
    if (!oeffnetextschreiben(d, name))
        return schreibfehler(d);
    d.writeLine(kennung_cuko);
    d.writeLine(QString::number(anz_cu_konsistenz));
    // The second bound keeps the index valid should the vector be shorter than the count.
    for (int kl = 1; kl <= anz_cu_konsistenz && kl < int(cu_konsistenz.size()); ++kl) {
        const tcu_konsistenz& e = cu_konsistenz[size_t(kl)];
        d.writeLine(e.txt);
        d.writeLine(fileRealText(e.cu));
        d.writeLine(QString::number(e.myrgb.r));
        d.writeLine(QString::number(e.myrgb.g));
        d.writeLine(QString::number(e.myrgb.b));
    }
    if (!d.commit())
        return schreibfehler(d);
    // Set only after a successful commit; the caller's string stays as it was on failure.
    if (ohneplatz)
        *ohneplatz = d.unmappedText();
    return {};
}

#include "base/translate.h"

#include "base/dateien.h"
#include "base/dateiliste.h"
#include "base/fenster.h"
#include "base/globale.h"
#include "platform/folders.h"
#include "platform/userstore.h"

#include <QDateTime>
#include <QFileInfo>
#include <QSet>
#include <algorithm>
#include <future>
#include <numeric>
#include <utility>

std::vector<typunicode> uebersetzungsdateien;
ttranslate* translate = nullptr;

namespace
{

const QString kFirma = QStringLiteral("VRD-Software");
const QString kEndeMarke = QStringLiteral(":Ende String#");
const QString kSchalterDialog = QStringLiteral("schalter_dialog_uebersetzen");
const QString kSchalterGraphik = QStringLiteral("schalter_graphik_uebersetzen");
const QString kSprachwert = QStringLiteral("allesuebersetzen_de_uk_es_ru");

/// A text ends at the first end marker, so that a text may keep trailing blanks.
QString ohneEndemarke(QString text)
{
    const int p = text.indexOf(kEndeMarke);
    if (p >= 0)
        text.truncate(p);
    return text;
}

/// Looks for a table file first among the shipped data, then in the user's
/// own configuration folder. The current folder is never searched: a table
/// lying next to a downloaded document could otherwise relabel every button,
/// including those of the data-loss questions.
QString sucheTabelle(const QString& name)
{
    for (const QString& ordner : {platform::dataFolder(), platform::configFolder()}) {
        const QString pfad = platform::findFileIgnoringCase(ordner, name);
        if (!pfad.isEmpty())
            return pfad;
    }
    return {};
}

/// A table file read ahead on a thread of its own (uebersetzungstabellenvorlesen),
/// with the size and time of change the file had when it was read.
struct VorgeleseneTabelle {
    QString pfad;
    bool gelesen = false;
    bool utf8 = false;
    qint64 groesse = -1;
    QDateTime geaendert;
    QStringList de;
    QStringList tr;
};

/// The tables being read ahead, each taken once by the read that asks for it.
std::vector<std::pair<QString, std::future<VorgeleseneTabelle>>>& vorgelesene()
{
    static std::vector<std::pair<QString, std::future<VorgeleseneTabelle>>> liste;
    return liste;
}

/// Reads `pfad` as leseTabelle does, into empty lists, touching nothing
/// shared (not the list of files read, not the last read folder).
VorgeleseneTabelle vorlesen(const QString& pfad)
{
    VorgeleseneTabelle t;
    t.pfad = pfad;
    const QFileInfo info(pfad);
    t.groesse = info.size();
    t.geaendert = info.lastModified();
    TextFileReader datei;
    if (!datei.open(pfad, TextEncoding::Utf8OrAnsi))
        return t;
    t.utf8 = datei.encoding() == TextEncoding::Utf8;
    uebersetzungstabellelesen(datei, t.de, t.tr);
    t.gelesen = true;
    return t;
}

/// Takes the table read ahead for `pfad` into the empty lists `de` and
/// `tr`, as leseTabelle would have read it; false when there is none, or
/// when the file has changed since (it is then read anew).
bool vorgelesenenehmen(const QString& pfad, QStringList& de, QStringList& tr)
{
    auto& liste = vorgelesene();
    const auto it = std::find_if(liste.begin(), liste.end(), [&](const auto& e) { return e.first == pfad; });
    if (it == liste.end())
        return false;
    VorgeleseneTabelle t = it->second.get();
    liste.erase(it);
    if (!t.gelesen || !de.isEmpty() || !tr.isEmpty())
        return false;
    const QFileInfo info(pfad);
    if (info.size() != t.groesse || info.lastModified() != t.geaendert)
        return false;
    // As opening it would have set it (oeffnetextlesen).
    letzterlesepfad = info.absolutePath();
    if (!letzterlesepfad.endsWith(QLatin1Char('/')))
        letzterlesepfad += QLatin1Char('/');
    uebersetzungsdateien.push_back({pfad, t.utf8});
    de = std::move(t.de);
    tr = std::move(t.tr);
    return true;
}

/// Reads one table file into the two parallel lists; the file goes to the
/// list of files read.
void leseTabelle(const QString& pfad, QStringList& de, QStringList& tr)
{
    if (vorgelesenenehmen(pfad, de, tr))
        return;
    TextFileReader datei;
    if (!oeffnetextlesen(datei, pfad, 0, TextEncoding::Utf8OrAnsi))
        return;
    uebersetzungsdateien.push_back({pfad, datei.encoding() == TextEncoding::Utf8});
    uebersetzungstabellelesen(datei, de, tr);
}

} // namespace

void uebersetzungstabellelesen(TextFileReader& datei, QStringList& de, QStringList& tr)
{
    // A pair is at most every second line: room for that many saves growing
    // the lists line by line (room never used is never touched).
    const QByteArrayView rest = datei.unreadBytes();
    const qsizetype paare = std::count(rest.begin(), rest.end(), '\n') / 2 + 1;
    de.reserve(de.size() + paare);
    tr.reserve(tr.size() + paare);

    // Pairs already held, as views of the texts in the lists (a text keeps
    // its characters where they are while the lists grow); a pair read twice
    // is stored once.
    using Paar = std::pair<QStringView, QStringView>;
    QSet<Paar> gehalten;
    gehalten.reserve(de.size() + paare);
    for (qsizetype i = 0; i < de.size(); ++i)
        gehalten.insert(Paar(de[i], tr[i]));

    // The lines are looked at as bytes and only the pairs are decoded: "D:"
    // and "F:" are the same bytes in every code page a table may use, and a
    // byte after them makes at least one character. The first line and a
    // line that starts with a byte-order mark are looked at as text, as
    // decoding may drop the mark (and a mark left before the first line is
    // dropped here).
    auto mitpraefix = [&datei](QByteArrayView zeile, const char* praefix, bool erste, QString& text) {
        if (erste || zeile.startsWith("\xEF\xBB\xBF")) {
            text = datei.decode(zeile);
            if (erste && text.startsWith(QChar(0xFEFF)))
                text.remove(0, 1);
            if (text.size() < 3 || !text.startsWith(QLatin1String(praefix)))
                return false;
        } else {
            if (zeile.size() < 3 || !zeile.startsWith(praefix))
                return false;
            // The whole line is decoded: decoding would drop a byte-order
            // mark at the start of the text after the prefix.
            text = datei.decode(zeile);
        }
        text.remove(0, 2);
        text = ohneEndemarke(std::move(text));
        return true;
    };
    QByteArrayView zeile;
    bool erste = true;
    while (!datei.atEnd() && datei.readRawView(zeile)) {
        QString deutschtext;
        const bool deutsch = mitpraefix(zeile, "D:", std::exchange(erste, false), deutschtext);
        if (!deutsch)
            continue;
        // The line after a "D:" line is its partner, whatever it holds.
        QByteArrayView partner;
        if (datei.atEnd() || !datei.readRawView(partner))
            break;
        QString uebersetzung;
        if (!mitpraefix(partner, "F:", false, uebersetzung))
            continue;
        if (gehalten.contains(Paar(deutschtext, uebersetzung)))
            continue;
        de.append(std::move(deutschtext));
        tr.append(std::move(uebersetzung));
        gehalten.insert(Paar(de.constLast(), tr.constLast()));
    }
    gehalten.clear();

    // Longest German text first, so that part replacement takes the longer
    // text before a shorter one inside it. Equal lengths keep file order.
    std::vector<qsizetype> ordnung(size_t(de.size()));
    std::iota(ordnung.begin(), ordnung.end(), qsizetype(0));
    std::stable_sort(ordnung.begin(), ordnung.end(),
                     [&](qsizetype a, qsizetype b) { return de.at(a).size() > de.at(b).size(); });
    // Put in that order in place, one cycle of the permutation at a time
    // (place i takes the pair at ordnung[i]; a place done is marked by
    // ordnung[i] == i), so no second pair of lists is needed.
    for (qsizetype anfang = 0; anfang < qsizetype(ordnung.size()); ++anfang) {
        if (ordnung[size_t(anfang)] == anfang)
            continue;
        QString d = std::move(de[anfang]);
        QString t = std::move(tr[anfang]);
        qsizetype i = anfang;
        for (;;) {
            const qsizetype j = std::exchange(ordnung[size_t(i)], i);
            if (j == anfang) {
                de[i] = std::move(d);
                tr[i] = std::move(t);
                break;
            }
            de[i] = std::move(de[j]);
            tr[i] = std::move(tr[j]);
            i = j;
        }
    }
}

void uebersetzungstabellenvorlesen(const QString& nname)
{
    for (const QString& endung : {QStringLiteral(".vrd"), QStringLiteral("_es.vrd"), QStringLiteral("_ru.vrd")}) {
        const QString pfad = sucheTabelle(nname + endung);
        if (pfad.isEmpty())
            continue;
        vorgelesene().emplace_back(pfad, std::async(std::launch::async, vorlesen, pfad));
    }
}

ttranslate::ttranslate(const QString& nname)
{
    uebersetzungsdateien.clear();
    init();
    lesen(nname, 0);
    // Translator mode is a developer setting in the user's store.
    platform::UserStore store(kFirma, programmname);
    wenkdateivorhanden = store.readInt(kUebersetzermodus).value_or(0) == 1;
}

void ttranslate::init()
{
    deutsch.clear();
    deutsch_es.clear();
    deutsch_ru.clear();
    english.clear();
    spanish.clear();
    russisch.clear();
}

bool ttranslate::lesen(const QString& dname, int ineueinlesen)
{
    // Both Shift keys held at start keep the program German.
    if (lshiftgedrueckt() && rshiftgedrueckt())
        return false;
    QString hauptdatei;
    if (ineueinlesen == 0) {
        hauptdatei = sucheTabelle(dname + QStringLiteral(".vrd"));
        if (hauptdatei.isEmpty())
            return false;
        dateiname_es = sucheTabelle(dname + QStringLiteral("_es.vrd"));
        spanischvorhanden = dateiname_es.isEmpty() ? 6 : 5;
        dateiname_ru = sucheTabelle(dname + QStringLiteral("_ru.vrd"));
        russischvorhanden = dateiname_ru.isEmpty() ? 6 : 5;
        wenk.append(hauptdatei);
    } else {
        if (ineueinlesen < 0 || wenk.size() < ineueinlesen)
            return false;
        hauptdatei = wenk[ineueinlesen - 1];
    }
    leseTabelle(hauptdatei, deutsch, english);
    if (spanischvorhanden == 5)
        leseTabelle(dateiname_es, deutsch_es, spanish);
    if (russischvorhanden == 5)
        leseTabelle(dateiname_ru, deutsch_ru, russisch);
    mytranslate = !deutsch.isEmpty();
    return true;
}

QString ttranslate::uebersetzen(const QString& s, int anz_c_sub, int werbinich) const
{
    bool uebersetzt;
    if (spanischvorhanden == 5 || russischvorhanden == 5) {
        uebersetzt = allesuebersetzen_de_uk_es_ru != 1;
    } else {
        uebersetzt = mytranslate;
        if (werbinich == kDialogtext && schalter_dialog_uebersetzen == 0)
            uebersetzt = false;
        if (werbinich == kGraphiktext && schalter_graphik_uebersetzen == 0)
            uebersetzt = false;
    }
    if (!uebersetzt)
        return s;

    const QStringList* de = &deutsch;
    const QStringList* tr = &english;
    int tabelle = 0;
    if (spanischvorhanden == 5 && allesuebersetzen_de_uk_es_ru == 3) {
        de = &deutsch_es;
        tr = &spanish;
        tabelle = 1;
    } else if (russischvorhanden == 5 && allesuebersetzen_de_uk_es_ru == 4) {
        de = &deutsch_ru;
        tr = &russisch;
        tabelle = 2;
    }
    const int n = std::min(de->size(), tr->size());

    if (const qsizetype i = erstespaar(tabelle, *de, *tr, s); i >= 0)
        return (*tr)[i];
    if (anz_c_sub <= 0)
        return s;

    // Part replacement: each entry, longest first, replaces its first
    // occurrence once. It is also cut out of a working copy, so a shorter
    // entry cannot match text that a longer one has already taken.
    QString arbeit = s;
    QString ergebnis = s;
    for (int i = 0; i < n; ++i) {
        const QString& e = (*de)[i];
        if (e.isEmpty() || e.size() < anz_c_sub)
            continue;
        const int p = arbeit.indexOf(e);
        if (p < 0)
            continue;
        arbeit.remove(p, e.size());
        // An entry found only across the seam of an earlier cut does not
        // occur in the result; it is skipped.
        const int q = ergebnis.indexOf(e);
        if (q >= 0)
            ergebnis.replace(q, e.size(), (*tr)[i]);
    }
    return ergebnis;
}

qsizetype ttranslate::erstespaar(int tabelle, const QStringList& de, const QStringList& tr, const QString& s) const
{
    Index& index = index_[tabelle];
    if (index.de.constData() != de.constData() || index.de.size() != de.size()
        || index.tr.constData() != tr.constData() || index.tr.size() != tr.size()) {
        index.de = de;
        index.tr = tr;
        index.erstes.clear();
        const qsizetype n = std::min(de.size(), tr.size());
        index.erstes.reserve(n);
        // From the back, so that the first pair of a text is the one kept.
        for (qsizetype i = n - 1; i >= 0; --i)
            index.erstes.insert(de[i], i);
    }
    return index.erstes.value(s, -1);
}

bool ttranslate::schalter_dialog_uebersetzengesetzt() const
{
    if (spanischvorhanden == 5)
        return allesuebersetzen_de_uk_es_ru > 1;
    return schalter_dialog_uebersetzen == 1;
}

int ttranslate::welchespracheistaktiv() const
{
    if (spanischvorhanden == 5 || russischvorhanden == 5)
        return allesuebersetzen_de_uk_es_ru == 0 ? 1 : allesuebersetzen_de_uk_es_ru;
    return schalter_dialog_uebersetzengesetzt() ? 2 : 1;
}

void ttranslate::quorsvautoeinstlesen(int& sc)
{
    if (!vorhanden())
        return;
    platform::UserStore store(kFirma, programmname);
    const auto dialog = store.readInt(kSchalterDialog);
    const auto graphik = dialog ? store.readInt(kSchalterGraphik) : std::nullopt;
    const auto sepwert = graphik ? store.readInt(kennung + QStringLiteral("QUORSV")) : std::nullopt;
    if (dialog)
        schalter_dialog_uebersetzen = *dialog;
    if (graphik)
        schalter_graphik_uebersetzen = *graphik;
    if (sepwert) {
        sc = *sepwert;
        return;
    }
    // Nothing stored yet: a German system starts untranslated.
    if (systemsprachedeutsch()) {
        schalter_dialog_uebersetzen = 0;
        schalter_graphik_uebersetzen = 0;
    }
}

void ttranslate::quorsvautoeinstspeichern(int sc)
{
    if (!vorhanden())
        return;
    platform::UserStore store(kFirma, programmname);
    store.writeInt(kSchalterDialog, schalter_dialog_uebersetzen);
    store.writeInt(kSchalterGraphik, schalter_graphik_uebersetzen);
    store.writeInt(kennung + QStringLiteral("QUORSV"), sc);
}

void ttranslate::autoeinstlesen()
{
    if (!vorhanden())
        return;
    platform::UserStore store(kFirma, programmname);
    const auto dialog = store.readInt(kSchalterDialog);
    const auto graphik = dialog ? store.readInt(kSchalterGraphik) : std::nullopt;
    const auto sprache = graphik ? store.readInt(kSprachwert) : std::nullopt;
    if (dialog)
        schalter_dialog_uebersetzen = *dialog;
    if (graphik)
        schalter_graphik_uebersetzen = *graphik;
    if (sprache) {
        allesuebersetzen_de_uk_es_ru = *sprache;
        return;
    }
    if (systemsprachedeutsch()) {
        schalter_dialog_uebersetzen = 0;
        schalter_graphik_uebersetzen = 0;
        allesuebersetzen_de_uk_es_ru = 1;
    }
}

void ttranslate::autoeinstspeichern()
{
    if (!vorhanden())
        return;
    platform::UserStore store(kFirma, programmname);
    store.writeInt(kSchalterDialog, schalter_dialog_uebersetzen);
    store.writeInt(kSchalterGraphik, schalter_graphik_uebersetzen);
    store.writeInt(kSprachwert, allesuebersetzen_de_uk_es_ru);
}

QString ttranslate::gethelpname(const QString& s) const
{
    QString ext = extensionPart(s);
    if (!vorhanden())
        return ext.isEmpty() ? s + QStringLiteral(".hlp") : s;
    if (ext.isEmpty())
        ext = QStringLiteral(".hlp");
    QString name = filePart(s);
    const int p = name.indexOf(ext);
    if (p >= 0)
        name.remove(p, ext.size());
    return name + (schalter_dialog_uebersetzen == 1 ? QStringLiteral("-e") : QStringLiteral("-d")) + ext;
}

int ttranslate::neueinlesen()
{
    init();
    setzesanduhr(1);
    uebersetzungsdateien.clear();
    for (int i = 1; i <= wenk.size(); ++i)
        lesen(wenk[i - 1], i);
    setzesanduhr(0);
    return deutsch.size();
}

std::function<void(const QString&, const QString&, int)> uebersetzungsbeobachter;

QString uebersetzetext(const QString& text, int anz_c_sub, int werbinich)
{
    if (!translate)
        return text;
    const QString ergebnis = translate->uebersetzen(text, anz_c_sub, werbinich);
    if (uebersetzungsbeobachter)
        uebersetzungsbeobachter(text, ergebnis, werbinich);
    return ergebnis;
}

QString uebersetzedialogtext(const QString& text) { return uebersetzetext(text, 0, kDialogtext); }

QString uebersetzegraphiktext(const QString& text) { return uebersetzetext(text, 0, kGraphiktext); }

namespace
{
/// Translates as a dialog text with the dialog switch on and the language
/// set by `sprachewaehlen`; both are put back afterwards.
template <typename F> QString tooltipvariante(const QString& text, F sprachewaehlen)
{
    if (!translate)
        return text;
    const int schalter = translate->schalter_dialog_uebersetzen;
    const int sprache = translate->allesuebersetzen_de_uk_es_ru;
    translate->schalter_dialog_uebersetzen = 1;
    sprachewaehlen(*translate);
    const QString ergebnis = uebersetzedialogtext(text);
    translate->schalter_dialog_uebersetzen = schalter;
    translate->allesuebersetzen_de_uk_es_ru = sprache;
    return ergebnis;
}
} // namespace

QString uebersetzeenglisch(const QString& text)
{
    return tooltipvariante(text, [](ttranslate& t) {
        if (t.allesuebersetzen_de_uk_es_ru == 1)
            t.allesuebersetzen_de_uk_es_ru = 2;
    });
}

QString uebersetzespanisch(const QString& text)
{
    return tooltipvariante(text, [](ttranslate& t) {
        if (t.spanishavailable())
            t.allesuebersetzen_de_uk_es_ru = 3;
    });
}

QString uebersetzerussisch(const QString& text)
{
    return tooltipvariante(text, [](ttranslate& t) {
        if (t.russianavailable())
            t.allesuebersetzen_de_uk_es_ru = 4;
    });
}

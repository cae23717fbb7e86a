#pragma once
// The what's-new box: the program's change history as pages, one page per
// release, newest first, with buttons to page backwards and forwards.
#include <QString>
#include <QStringList>
#include <vector>

class twasistneu
{
  public:
    /// Reads whether the box was switched off for `nversionsnr`.
    twasistneu(const QString& nprogname, const QString& nversionsnr);
    /// Declares whether this is the current version (false: the old-version
    /// notice is due).
    void neueversionvorhanden(bool aktuelleversion);
    /// Appends a line to the current page (page 1 is started when none is).
    void myadd(const QString& ns);
    /// As myadd, only while a Shift key is held.
    void myaddvrd(const QString& ns);
    /// Starts a new page.
    void neuer();
    /// Shows the notice and the box; `menue` when called from the menu.
    void whatsnew(bool menue);

    int seiten() const { return anza; }
    int nichtmehrangezeigt() const { return nichtmehr; }

  private:
    QString progname;                      ///< program name given at creation
    QString versionsnr;                    ///< version text given at creation
    QString regkennung;                    ///< per-user store value name "Wasistneu"
    int anza = 0;                          ///< number of pages
    int nichtmehr = 6;                     ///< 5: not to be shown again for this version
    bool esgibteineneueversion = false;    ///< a newer main version exists: the box is due
    bool hinweis_esgibteineneueversion = false; ///< the old-version notice is to be shown
    bool wenkdateivorhanden = false; ///< translator mode: the box offers to copy every page to the clipboard
    std::vector<QStringList> liste;        ///< page k (1..anza) holds its lines; entry 0 stays empty
};

/// The program's what's-new box, made by the start-up.
extern twasistneu* wasistneu;

/// Creates and fills the box (start-up) and attaches command 806.
void wasistneuanlegen();
void wasistneufreigeben();

#pragma once
// The drawing editor's floating tool window: a grid of picture buttons that
// choose the tool, a pen and two switches and run the editor's commands
// 101..145. The buttons of the current tool and pen and the switched-on
// switches are shown pressed (inverted).
#include "platform/toolbar.h"

#include <QString>
#include <memory>
#include <vector>

class tmincad;

/// The tool window of one editor.
class Werkzeugfenster : public platform::ToolbarHandler
{
  public:
    /// Makes the window with the editor's my_anzikons buttons in its
    /// `spalten` columns at the lower right of the sheet window; null when
    /// there is no frame window.
    static std::unique_ptr<Werkzeugfenster> erzeugen(tmincad& editor, int sc, const QString& titel);
    ~Werkzeugfenster() override;

    /// Shows the editor's pressed buttons.
    void zustandzeigen();
    /// Enables button `knopf` (1..45) with its picture, or disables it with
    /// its grey picture.
    void knopffreigeben(int knopf, bool frei);
    /// Shows button `knopf` with its picture or its grey picture; it takes
    /// clicks either way.
    void knopfbildzeigen(int knopf, bool frei);
    /// The window (tests look at its buttons).
    platform::ToolbarWindow& fenster() { return *fenster_; }
    /// Buttons shown, rows and columns.
    int knoepfe() const { return knoepfe_; }
    int zeilen() const { return zeilen_; }
    int spalten() const { return spalten_; }

    void buttonReleased(int id) override;
    void backgroundDoubleClicked() override;
    void closedByUser() override;

  private:
    Werkzeugfenster(tmincad& editor) : editor_(editor) {}
    tmincad& editor_;
    int einfuegezustand_ = 0; // our entry in the clipboard watcher (0 none)
    std::unique_ptr<platform::ToolbarWindow> fenster_; // the window
    int knoepfe_ = 0, zeilen_ = 0, spalten_ = 0;       // its grid
    std::vector<bool> grau_;                           // buttons shown with their grey picture
};

// The script of vog-designer run: the commands of vog-form play, driving whichever window is
// active, and the designer's own, which act on the designed form through its designer:
//   select COMP[.PATH]...  selects components, or persistents inside them: PATH walks object
//                          properties, a number picks a collection's item (Box1.Buttons.0)
//   verbs COMP             prints the component editor's verbs
//   verb COMP INDEX        runs a verb; a dialog it shows takes the next commands
//   dblclick COMP          runs the component editor's Edit
//   props [COMP[.PATH]]    prints the Object Inspector's rows for the object, else the selection:
//                          "prop NAME 'value' [attributes] bits"
//   edit COMP.PROP         runs the property editor's Edit; a dialog it opens takes the next commands
//   set COMP.PROP VALUE    gives the property editor the text VALUE (quoted: a form-file string)
//   dialog open PATH       answers the file dialog that is open (quoted: a form-file string)
//   dialog cancel          cancels it
//   inspector [properties|events]  shows the Object Inspector window (on that page)
//   rows                   prints the text of its component box ("inspecting 'NAME: TClass'")
//                          and the rows its grid shows: "row NAME 'value'", two spaces deeper
//                          per sub-property level, '+' or '-' before a name with sub-properties,
//                          "selected" after the selected row
//   inspect ROW VALUE      types VALUE (quoted: a form-file string) into the row (its dotted path,
//                          Font.Style) of the grid and presses Enter; an error message takes the
//                          next commands
//   expand ROW             clicks the row's '+' or '-'
//   cycle ROW              double-clicks the row's value: the next value of its list, or its dialog
//   revert ROW             chooses "Revert to inherited" for the row
//   drag COMP DX DY [alt]  drags the component by the mouse from its centre (alt: off the grid)
//   handle COMP H DX DY    drags a grab handle of the selected component: tl t tr r br b bl l
//   band X1 Y1 X2 Y2       drags a rubber band between two points of the form's client area;
//                          started on a container, Ctrl holds it inside that container
//   undo | redo | copy | cut | paste   as their keys on the design surface
//   render OUT.png         writes the active window as the desktop shows it
//   save OUT.dfm           writes the designed form as a text form file
//   drop CLASS [PARENT] X Y [W H]  chooses the class on the palette and drops it at X Y of the
//                          form (of PARENT, a container, when named), W x H or its default size
//   new | open FILE        a new form, or a form file, in place of the one designed (asking
//                          first to save changes; a file that does not load is reported)
//   saveas FILE            saves the form as a text form file, which becomes its file
//   runform [close]        shows the copy of the form the application would see, or closes it
//   palette-page NAME      shows the palette's page, the main window in front
//   title                  prints the main window's caption: the form, its file, * while modified
#pragma once

#include "Script.h"

namespace vogdesigner {

// Reads the designer's commands of a script line; dialog open and cancel become answer-file.
bool ParseDesignerCommand(const std::string& name, vogform::ScriptLine& line, vogform::ScriptCommand& command);

}  // namespace vogdesigner

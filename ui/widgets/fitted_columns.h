// The columns of the dialogs' lists, each as wide as its widest text.
#pragma once

class QTreeWidget;

namespace parivo {

// Makes every column but a stretched last one as wide as its heading and the
// widest text of all its rows, and keeps it so until the next call or a
// change of the list's font or style, which fits them again; call it again
// whenever the texts change.
//
// A header that sizes its columns to their contents measures the rows
// through the item delegate at every geometry change, several times while a
// dialog opens; on a list of 1,000 games that was most of the opening. Here
// each text's width is the sum of its characters' advances, looked up once
// per character, and only the widest text goes through the delegate, which
// adds the item's margins.
void FitColumns(QTreeWidget& list);

}  // namespace parivo

/*
 * Fills a record from the channel, numbering its items from 1 for error messages.
 */
#include "import/PostRecord.h"

void PostRecord::read(InputChannel& input, qint64 recordNumber) {
    // Position alone ties an item to its member, so this order must stay the file's.
    QString* const fields[] = {&GovCD,          &OldPostCD,    &NewPostCD, &AdDivKanaName,
                               &CitiesKanaName, &TownKanaName, &AdDivName, &CitiesName,
                               &TownName,       &Flag1,        &Flag2,     &Flag3,
                               &Flag4,          &Flag5,        &Flag6};
    int item = 0;
    for (QString* field : fields)
        input.ReadItem(*field, {recordNumber, ++item});
}

-- One address of a mail: its type letter, its place among the mail's addresses and its user.
CREATE PROCEDURE EML_Address_ins @EML_Code, @EAD_Type, @EAD_Order, @EAD_Name, @U_Code, @Z_Creator AS
INSERT INTO EML_Address (EML_Code, EAD_Type, EAD_Order, EAD_Name, U_Code, Z_Creator)
VALUES (@EML_Code, @EAD_Type, @EAD_Order, @EAD_Name, @U_Code, @Z_Creator);

-- Demo data: the toolbar definitions of the sample catalogue and of the shipment list.
--
-- The catalogue (user 0, application 1, toolbar key "088"): face "0" the list (add, edit, delete,
-- reload, the language button with role "L", leave with role "Q"), face "1" editing (save "H",
-- undo changes "I", back "T"), face "2" viewing (back "T"). Add and delete are offered only in
-- the master language; edit stays enabled in the languages D and F.
-- The shipment list (application "DC Load Plan", row 3002, toolbar key "302"): new group "A",
-- new sample shipment "s", change "B", delete "C", memo "E", print "D", refresh "F",
-- spreadsheet export "G", leave "T".

INSERT INTO Applications (id, app_name) VALUES
    (1, 'Sample Catalogue'),
    (2, 'DC Load Plan');

INSERT INTO Toolbars_Users (Id, User_Code, App_Id, Toolbar_Info) VALUES
    (1088, 0, 1, '088EEDF®04500®QDF/EAD®AAABEECDDERRGQLIXQ®14500®®ASHBUICTT®24500®®ATT'),
    (3002, 0, 2, '302EEDF®05000®®AAABNsCBBDDCEMEGPDHRFIWGKXT');
